-- Wait for five of one colour in a row, then bet the other colour with a
-- martingale of at most four steps (1, 2, 4, 8). A win, or the fourth
-- loss, goes back to waiting; nothing is bet while waiting.
name = "five then the other colour"
local reds = { [1]=true, [3]=true, [5]=true, [7]=true, [9]=true, [12]=true,
  [14]=true, [16]=true, [18]=true, [19]=true, [21]=true, [23]=true,
  [25]=true, [27]=true, [30]=true, [32]=true, [34]=true, [36]=true }

local function colour(n)
  if n == 0 or n > 36 then return "zero" end
  return reds[n] and "red" or "black"
end

local side, step = nil, 0 -- the colour bet on, and the martingale's step

function bet(s)
  if side ~= nil then
    if s.won == true or step == 4 then side, step = nil, 0 end
  end
  if side == nil then
    local h = s.history
    if #h < 5 then return end
    local first = colour(h[#h])
    if first == "zero" then return end
    for k = #h - 4, #h - 1 do
      if colour(h[k]) ~= first then return end
    end
    side, step = (first == "red") and "black" or "red", 0
  end
  step = step + 1
  return { {side, 1 << (step - 1)} }
end

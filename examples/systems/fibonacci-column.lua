-- Fibonacci on the first column (2 to 1): one step on after a loss, two
-- steps back after a win.
name = "fibonacci on column1"
local stakes = {1, 1}
local step = 1

local function stake_of(n)
  while #stakes < n do stakes[#stakes + 1] = stakes[#stakes] + stakes[#stakes - 1] end
  return stakes[n]
end

function bet(s)
  if s.won == true then step = math.max(step - 2, 1)
  elseif s.won == false then step = step + 1 end
  return { {"column1", stake_of(step)} }
end

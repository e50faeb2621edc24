-- The line 1 2 3 4; the stake is first + last (the one number when one is
-- left). A win crosses both off, and an emptied line starts again at
-- 1 2 3 4; a loss adds the stake at the end.
name = "labouchere"
local line = {1, 2, 3, 4}

local function stake_of(l)
  if #l == 1 then return l[1] end
  return math.min(l[1] + l[#l], 1 << 60) -- where every system's stakes stop
end

function bet(s)
  if s.won == true then
    if #line <= 2 then
      line = {1, 2, 3, 4}
    else
      table.remove(line, #line)
      table.remove(line, 1)
    end
  elseif s.won == false then
    line[#line + 1] = stake_of(line) -- the stake just lost, in units
  end
  return { {"red", stake_of(line)} }
end

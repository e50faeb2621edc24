-- 1, 1, 2, 3, 5, 8, ... on red: one step on after a loss, two steps back
-- after a win, never before the first.
name = "fibonacci"
local stakes = {1, 1}
local step = 1

-- Stakes stop at 2^60, as every system's do, and the steps past it.
local function stake_of(n)
  while #stakes < n do stakes[#stakes + 1] = stakes[#stakes] + stakes[#stakes - 1] end
  return math.min(stakes[n], 1 << 60)
end

function bet(s)
  if s.won == true then step = math.max(step - 2, 1)
  elseif s.won == false then step = math.min(step + 1, 89) end
  return { {"red", stake_of(step)} }
end

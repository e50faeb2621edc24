-- 1 on red; doubled after a win, back to 1 after the third win in a row
-- and after a loss.
name = "paroli"
local wins = 0

function bet(s)
  if s.won == true then wins = (wins == 2) and 0 or wins + 1
  elseif s.won == false then wins = 0 end
  return { {"red", 1 << wins} }
end

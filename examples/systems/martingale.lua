-- 1 on red; doubled after a loss (a zero loses), back to 1 after a win.
name = "martingale"
local doublings = 0

function bet(s)
  if s.won == true then doublings = 0
  elseif s.won == false then doublings = math.min(doublings + 1, 60) end
  return { {"red", 1 << doublings} }
end

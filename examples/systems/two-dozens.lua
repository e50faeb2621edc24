-- A martingale on two dozens: the same stake on the first and the second
-- dozen, three times as much after a loss (a third dozen or a zero), back
-- to 1 after a win.
name = "two dozens x3"
local stake = 1

function bet(s)
  if s.won == true then stake = 1 elseif s.won == false then stake = stake * 3 end
  return { {"dozen1", stake}, {"dozen2", stake} }
end

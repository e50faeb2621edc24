-- 1 on red; one more after a loss, one less after a win, never below 1.
name = "dalembert"
local stake = 1

function bet(s)
  if s.won == true then stake = math.max(stake - 1, 1)
  elseif s.won == false then stake = stake + 1 end
  return { {"red", stake} }
end

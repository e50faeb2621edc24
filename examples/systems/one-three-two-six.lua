-- 1-3-2-6 on red: 1, 3, 2, 6 units after each win in a row; after the
-- fourth win, or any loss, back to 1.
name = "1-3-2-6"
local steps, i = {1, 3, 2, 6}, 1

function bet(s)
  if s.won == true then i = i % 4 + 1 elseif s.won == false then i = 1 end
  return { {"red", steps[i]} }
end

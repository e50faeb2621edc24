-- The window's own progression. The level starts at 1; its side is red
-- above zero and black below, its stake the triangular number of |level|
-- (1, 3, 6, 10, ...). A zero keeps the level; the colour bet on steps it
-- towards zero (from 1 or -1 it flips to the other side); the other colour
-- steps it away from zero.
name = "triangular"
level = 1 -- shown in the ledger's level column

function bet(s)
  if s.last == 0 then
    -- a zero: the level stays
  elseif s.won == true then
    if level == 1 or level == -1 then level = -level
    elseif level > 0 then level = level - 1
    else level = level + 1 end
  elseif s.won == false then
    if level > 0 then level = level + 1 else level = level - 1 end
  end
  local distance = math.abs(level)
  local stake = distance * (distance + 1) // 2
  return { { level > 0 and "red" or "black", stake } }
end

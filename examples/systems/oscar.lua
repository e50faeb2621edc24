-- Oscar's grind: 1 at a series' start; after a win one more, but never
-- more than brings the series to +1; after a loss the same stake. The
-- series ends at +1 and the next starts at 1.
name = "oscar"
local series, stake = 0, 1

function bet(s)
  if s.won == true then
    series = series + stake
    if series >= 1 then
      series, stake = 0, 1
    else
      stake = math.min(stake + 1, 1 - series)
    end
  elseif s.won == false then
    series = series - stake
  end
  return { {"red", stake} }
end

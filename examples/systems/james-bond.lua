-- "James Bond": 20 units a spin, 14 on high (19-36), 5 on the six-line
-- 13-18 and 1 on zero, every spin alike.
name = "James Bond"

function bet(s)
  return { {"high", 14}, {"13-14-15-16-17-18", 5}, {"0", 1} }
end

-- Flat voisins du zero (9 chips, 17 pockets), stopping once the balance is
-- 20 or more.
name = "voisins to +20"

function bet(s)
  if s.balance >= 20 then return "stop" end
  return { {"voisins", 1} }
end

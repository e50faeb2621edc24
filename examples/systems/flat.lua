-- One unit on red, every spin.
name = "flat"

function bet(s)
  return { {"red", 1} }
end

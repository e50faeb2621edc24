# The programs a shell script starts: the first word of each command, past
# any "NAME=value" assignments and past the wrappers that start another
# program (timeout, env, exec, nice, xvfb-run, sudo), which count too.
local $/;
while (my $text = <>) {
  $text =~ s/\\\n/ /g;                     # a command continued on the next line
  for my $line (split /\n/, $text) {
    $line =~ s/(^|\s)#.*//;
    while ($line =~ /(?:^|[|;&({]|\$\(|&&|\|\||\b(?:then|do|else)\b)\s*([^|;&()]*)/g) {
      my $tail = $1;
      while (1) {
        next if $tail =~ s/^\s*[A-Za-z_][A-Za-z0-9_]*=(?:"[^"]*"|'[^']*'|\S*)\s*//;
        if ($tail =~ s/^\s*(timeout|nice|env|exec|sudo|xvfb-run)\b\s*//) {
          my $wrapper = $1;
          print "$wrapper\n";
          # The wrapper's own options, and timeout's duration.
          $tail =~ s/^(?:-[A-Za-z-]+(?:\s+(?:"[^"]*"|'[^']*'|[0-9]\S*))?\s+)*//;
          $tail =~ s/^[0-9.]+[smhd]?\s+// if $wrapper eq 'timeout';
          next;
        }
        print "$1\n" if $tail =~ /^\s*([A-Za-z][A-Za-z0-9_.+-]*)/;
        last;
      }
    }
  }
}

<<var i, total, p: integer; s, t: string;
function Step(n: integer): integer;
begin
  result := (n * 7 + 3) mod 1000
end;
begin
  s := 'the quick brown fox jumps over the lazy dog';
  total := 0;
  for i := 1 to 1000000 do
  begin
    total := total + Step(i) + i div 3;
    t := Copy(s, (i mod 30) + 1, 8) + IntToStr(i mod 10);
    p := Pos('o', t);
    total := total + p + Length(t)
  end;
  Write(IntToStr(total))
end.>>

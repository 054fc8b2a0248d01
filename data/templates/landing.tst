<<!filename:GetRandomKeyword>><!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title><<?EscapeHTML(GetTitle)>></title>
<meta name="description" content="<<?EscapeAttr(GetDescription)>>">
<meta name="author" content="<<?EscapeAttr(GetAuthor)>>">
<style>
body{margin:0;font-family:Arial,Helvetica,sans-serif;background:#111827;color:#f3f4f6;line-height:1.5}
.card{max-width:640px;margin:40px auto;background:#1f2937;border-radius:10px;padding:28px 24px;box-shadow:0 8px 30px rgba(0,0,0,.35)}
h1{margin-top:0;color:#fbbf24}
a.go{display:inline-block;margin-top:10px;background:#fbbf24;color:#111827;padding:12px 22px;border-radius:6px;font-weight:bold;text-decoration:none}
ul{padding-left:20px}
small{color:#9ca3af}
</style>
</head>
<body>
<div class="card">
<h1><<?EscapeHTML(GetTitle)>></h1>
<p><<?EscapeHTML(GetDescription)>></p>
<ul>
<<var i: integer;
begin
  for i := 1 to GetPhraseCount do
    WriteLn('<li>' + EscapeHTML(GetPhrase(i)) + '</li>');
end.>>
</ul>
<p><<?EscapeHTML(GetTextBeforeURL)>></p>
<a class="go" href="<<?EscapeAttr(EscapeURL(GetURL))>>"><<?EscapeHTML(GetTitle)>> &raquo;</a>
<p><small><<?EscapeHTML(GetCompany)>></small></p>
</div>
</body>
</html>

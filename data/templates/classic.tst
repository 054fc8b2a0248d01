<<!filename:GetRandomKeyword>><!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title><<?EscapeHTML(GetTitle)>></title>
<meta name="description" content="<<?EscapeAttr(GetDescription)>>">
<meta name="author" content="<<?EscapeAttr(GetAuthor)>>">
<style>
body{margin:0;font-family:Georgia,"Times New Roman",serif;color:#222;background:#faf8f4;line-height:1.6}
header{background:#2c3e50;color:#fff;padding:28px 20px;text-align:center}
header h1{margin:0 0 6px;font-size:1.9em}
header p{margin:0;color:#d6e0ea}
main{max-width:760px;margin:0 auto;padding:20px}
h2{color:#2c3e50;border-bottom:2px solid #e0d6c4;padding-bottom:4px}
.cta{display:inline-block;background:#c0392b;color:#fff;padding:10px 18px;border-radius:4px;text-decoration:none;font-family:Arial,sans-serif}
nav ul{list-style:none;padding:0;display:flex;flex-wrap:wrap;gap:8px}
nav a{display:block;padding:6px 10px;background:#ece6da;border-radius:3px;color:#2c3e50;text-decoration:none}
footer{text-align:center;font-size:.85em;color:#777;padding:20px}
</style>
</head>
<body>
<header>
<h1><<?EscapeHTML(GetTitle)>></h1>
<p><<?EscapeHTML(GetCompany)>></p>
</header>
<main>
<p><<?EscapeHTML(GetDescription)>></p>
<<var i: integer;
begin
  for i := 1 to GetPhraseCount do
    WriteLn('<h2>' + EscapeHTML(GetPhrase(i)) + '</h2>');
end.>>
<p><<?EscapeHTML(GetTextBeforeURL)>> <a class="cta" href="<<?EscapeAttr(EscapeURL(GetURL))>>"><<?EscapeHTML(GetTitle)>></a></p>
</main>
<footer>&copy; <<?EscapeHTML(GetCompany)>> &middot; <<?EscapeHTML(GetAuthor)>></footer>
</body>
</html>

<<!filename:'guide-' + GetRandomKeyword>><!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title><<?EscapeHTML(GetTitle)>></title>
<meta name="description" content="<<?EscapeAttr(GetDescription)>>">
<meta name="author" content="<<?EscapeAttr(GetAuthor)>>">
<style>
body{margin:0;font-family:"Segoe UI",Arial,sans-serif;color:#1e2a35;background:#fff;line-height:1.55}
.hero{background:linear-gradient(135deg,#0f766e,#155e75);color:#fff;padding:36px 20px}
.hero div{max-width:820px;margin:0 auto}
.hero h1{margin:0 0 8px;font-size:2em}
.wrap{max-width:820px;margin:0 auto;padding:18px 20px}
ol li{margin:0 0 10px}
.tags span{display:inline-block;margin:3px;padding:3px 9px;border-radius:12px;background:#e6f4f1;color:#0f766e;font-size:.9em}
.box{border-left:4px solid #0f766e;background:#f4faf9;padding:12px 16px;margin:18px 0}
a{color:#0f766e}
footer{border-top:1px solid #dde;padding:16px 20px;font-size:.85em;color:#667;max-width:820px;margin:0 auto}
</style>
</head>
<body>
<div class="hero"><div>
<h1><<?EscapeHTML(GetTitle)>></h1>
<p><<?EscapeHTML(GetDescription)>></p>
</div></div>
<div class="wrap">
<h2>What we offer</h2>
<ol>
<<var i: integer;
begin
  for i := 1 to GetPhraseCount do
    WriteLn('<li>' + EscapeHTML(GetPhrase(i)) + '</li>');
end.>>
</ol>
<div class="box"><<?EscapeHTML(GetTextBeforeURL)>> <a href="<<?EscapeAttr(EscapeURL(GetURL))>>"><<?EscapeHTML(GetTitle)>></a></div>
</div>
<footer>Written by <<?EscapeHTML(GetAuthor)>> for <<?EscapeHTML(GetCompany)>>.</footer>
</body>
</html>

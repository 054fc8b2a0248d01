#!/usr/bin/python3
"""Writes the manual page and the shell completions from the verbs' own help.

Usage: gen_cli_docs.py PROGRAM VERSION OUT-DIR

PROGRAM is the built zephlon-cli; its `--help` and `VERB --help` texts are the
only source, so a verb, option or usage line added to the program reaches the
manual page and the completions with the next build. Writes OUT-DIR/zephlon.1.gz,
OUT-DIR/zephlon.bash and OUT-DIR/_zephlon (zsh).
"""
import gzip
import os
import re
import subprocess
import sys

PROJECT_WORDS = {"PROJECT", "NAME", "PROJECT-or-URL"}
# Words after which a name is new, never one of the projects.
NEW_NAME_WORDS = {"new"}
# One of the values an option spells out: --source gsc|bing|mojeek-api
CHOICE = r"[a-z][a-z0-9-]*"


def run_help(program, *words):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([program, *words, "--help"], capture_output=True, text=True, env=env, check=True)
    return result.stdout


def parse_overview(text):
    """The verbs with their summaries, and the common options block."""
    verbs = []
    lines = text.splitlines()
    for i, line in enumerate(lines):
        m = re.fullmatch(r"  (\S+)", line)
        if m and i + 1 < len(lines) and lines[i + 1].startswith("      "):
            verbs.append((m.group(1), lines[i + 1].strip()))
    common = text[text.index("Options of every verb:"):] if "Options of every verb:" in text else ""
    return verbs, common


def parse_verb(verb, text):
    """The usage block (synopsis and notes) and the summary of one verb."""
    head = text.split("\n\n", 1)[0]
    lines = head.splitlines()
    # Further forms are indented under the first: one column here.
    usage = [line[2:] if line.startswith("  zephlon ") else line for line in lines[:-1]]
    summary = lines[-1]
    if usage:
        usage[0] = usage[0].removeprefix("Usage: ")
    return usage, summary


def tokens(line):
    """A usage line as words, with the brackets and bars as words of their own."""
    out = []
    for word in line.split():
        out.extend(t for t in re.split(r"([\[\]|])", word) if t)
    return out


def grammar(verb, usage, common):
    """What completion needs of one verb: its sub-words, options, option values,
    and the words after which a project name comes."""
    subs, project_after, word_choices = [], set(), {}
    options, value_options, choices = [], set(), {}
    forms = [line.removeprefix("zephlon ") for line in usage if line.startswith(f"zephlon {verb}")]
    for form in forms:
        toks = tokens(form)
        # Per bracket depth: does the current group list sub-words?
        word_group = {}
        depth = 0
        for i, tok in enumerate(toks):
            prev = toks[i - 1] if i > 0 else ""
            if tok == "[":
                depth += 1
                word_group[depth] = None
                continue
            if tok == "]":
                depth -= 1
                continue
            if tok == "|":
                continue
            is_word = re.fullmatch(r"[a-z]+", tok) is not None
            if i > 0 and is_word and prev != verb and prev in ("[", "|") and depth > 0:
                if word_group.get(depth) is None and prev == "[":
                    word_group[depth] = True
                if word_group.get(depth) and tok not in subs:
                    subs.append(tok)
            elif prev == "[" and depth > 0 and word_group.get(depth) is None:
                word_group[depth] = False
            if i == 1 and is_word and tok not in subs:
                subs.append(tok)
            # A sub-word whose next word is one of a list: account add gsc|bing|mojeek
            if tok in subs and i + 2 < len(toks) and toks[i + 2] == "|":
                values, j = [], i + 1
                while j < len(toks) and re.fullmatch(CHOICE, toks[j]):
                    values.append(toks[j])
                    j += 2 if j + 1 < len(toks) and toks[j + 1] == "|" else len(toks)
                if len(values) > 1:
                    word_choices[tok] = values
            if tok in PROJECT_WORDS and (prev == verb or prev in subs) and prev not in NEW_NAME_WORDS:
                project_after.add(prev)
    text = "\n".join(usage) + "\n" + common
    for line in text.splitlines():
        toks = tokens(line.replace(",", " ").replace("(", " ").replace(")", " "))
        for i, tok in enumerate(toks):
            if not re.fullmatch(r"--[a-z][a-z-]*", tok):
                continue
            if tok not in options:
                options.append(tok)
            nxt = toks[i + 1] if i + 1 < len(toks) else ""
            after = toks[i + 2] if i + 2 < len(toks) else ""
            # A placeholder (N, DIR, "DATE TIME", 1,2,3) or alternatives (failed|all) follow a value
            # option; an explaining line's prose does not.
            if re.match(r'[A-Z0-9"]', nxt) or (re.fullmatch(CHOICE, nxt) and after == "|"):
                value_options.add(tok)
                # A value spelled out as alternatives: full|lastsub|rank ...
                values, j = [], i + 1
                while j < len(toks) and re.fullmatch(CHOICE, toks[j]):
                    values.append(toks[j])
                    if j + 1 < len(toks) and toks[j + 1] == "|":
                        j += 2
                    else:
                        break
                if len(values) > 1:
                    choices[tok] = values
    return {"subs": subs, "project_after": sorted(project_after), "options": options,
            "value_options": sorted(value_options), "choices": choices, "word_choices": word_choices}


# ---- the manual page --------------------------------------------------------

def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\n".join(("\\&" + line) if line[:1] in (".", "'") else line for line in text.splitlines())


def man_page(version, verbs, details, common):
    options_text, _, exit_text = common.partition("Exit codes:")
    out = [
        '.TH ZEPHLON 1 "" "zephlon %s" "User Commands"' % version,
        ".SH NAME",
        "zephlon, zephlon\\-cli \\- website promotion suite: projects, crawls, submissions, rankings, reports",
        ".SH SYNOPSIS",
        ".B zephlon",
        "[\\fB\\-\\-home\\fR \\fIDIR\\fR] [\\fB\\-DEBUG\\fR]",
        ".br",
        ".B zephlon",
        "\\fIVERB\\fR [\\fIARGUMENTS\\fR] [\\fIOPTIONS\\fR]",
        ".br",
        ".B zephlon\\-cli",
        "\\fIVERB\\fR [\\fIARGUMENTS\\fR] [\\fIOPTIONS\\fR]",
        ".SH DESCRIPTION",
        "Without a verb,",
        ".B zephlon",
        "starts the window program. With a verb it runs that job without a window, on the program home,",
        "and needs no display:",
        "results go to standard output (aligned text, or JSON or TSV), messages and progress to standard error.",
        ".B zephlon\\-cli",
        "runs the verbs only.",
        ".PP",
        "\\fBzephlon \\-\\-help\\fR lists the verbs, \\fBzephlon\\fR \\fIVERB\\fR \\fB\\-\\-help\\fR shows a verb's",
        "arguments and \\fBzephlon \\-\\-version\\fR the version.",
        ".SH VERBS",
    ]
    for verb, _ in verbs:
        usage, summary = details[verb]
        out += [".SS %s" % roff(verb), roff(summary), ".PP", ".nf", ".RS 4"]
        out += [roff(line) for line in usage]
        out += [".RE", ".fi"]
    out.append(".SH OPTIONS")
    for line in options_text.splitlines()[1:]:
        m = re.match(r"  (--\S+(?: [A-Z]+)?)\s+(.*)", line)
        if m:
            out += [".TP", "\\fB%s\\fR" % roff(m.group(1)), roff(m.group(2))]
        elif line.strip():
            out.append(roff(line.strip()))
    out += [".TP", "\\fB\\-DEBUG\\fR (also \\fB/DEBUG\\fR, any case)",
            "write the debug log into \\fIHOME\\fR/debug/PL_debug.txt"]
    out += [".SH EXIT STATUS", roff(" ".join(exit_text.split()))]
    out += [
        ".SH ENVIRONMENT",
        ".TP", ".B ZEPHLON_HOME", "the program home when \\fB\\-\\-home\\fR is not given",
        ".TP", ".B ZEPHLON_PASSWORD",
        "the password or key for \\fBproject set\\fR, \\fBsettings set\\fR and \\fBaccount add\\fR "
        "(else read from standard input)",
        ".TP", ".B ZEPHLON_FTP_PASSWORD", "the password of an FTP address that holds none (\\fBftp\\fR)",
        ".TP", ".B ZEPHLON_KEYRING", "\\fBoff\\fR: keys go to a file only their owner may read, not to the system keyring",
        ".TP", ".B ZEPHLON_DATA_DIR", "where a new home is filled from (else the installation data)",
        ".SH FILES",
        ".TP", ".I ~/.local/share/zephlon/",
        "the program home (\\fI$XDG_DATA_HOME/zephlon\\fR), made from the installation data at the first start",
        ".TP", ".I ~/.config/Velk/Zephlon.conf", "the program's settings",
        ".TP", ".I HOME/PL_Sheduler_4.lock",
        "held by the process that writes to the home",
    ]
    return "\n".join(out) + "\n"


# ---- the completions ----------------------------------------------------------

def sh_words(words):
    return " ".join(words)


def bash_completion(verbs, grammars, common_grammar):
    verb_names = [v for v, _ in verbs]
    cases = []
    for verb in verb_names:
        g = grammars[verb]
        choice_lines = "".join(
            f"\n        {opt}) _zephlon_choices='{sh_words(values)}' ;;" for opt, values in sorted(g["choices"].items()))
        cases.append(f"""    {verb})
      subs='{sh_words(g["subs"])}'
      project_after='{sh_words(g["project_after"])}'
      options='{sh_words(g["options"])}'
      value_options='{sh_words(g["value_options"])}'
      case $prev in{choice_lines}
        *) ;;
      esac ;;""")
    word_cases = "\n".join(f'    "{verb} {word}") echo "{sh_words(values)}" ;;'
                           for verb in verb_names for word, values in grammars[verb]["word_choices"].items())
    return f"""# bash completion for zephlon and zephlon-cli: verbs, their words and options,
# and the project names of the program home. Written at build time from the
# program's own --help.

# The project names of the home the command line names, one a line. A home that
# does not exist yet is not made by completing.
_zephlon_project_names()
{{
  local cmd=$1 home=$2 dir
  if [[ -n $home ]]; then
    dir=${{home/#\\~/$HOME}}
  elif [[ -n ${{ZEPHLON_HOME:-}} ]]; then
    dir=$ZEPHLON_HOME
  else
    dir=${{XDG_DATA_HOME:-$HOME/.local/share}}/zephlon
    local exe
    exe=$(type -P -- "$cmd" 2>/dev/null) && exe=$(readlink -f -- "$exe") && [[ -d ${{exe%/*}}/db ]] && dir=${{exe%/*}}
  fi
  [[ -d $dir/db ]] || return 0
  "$cmd" --home "$dir" --tsv projects 2>/dev/null | tail -n +2 | cut -f2
}}

# Adds the names starting with the current word, quoted for the shell: inside
# the quote the user opened, else with backslashes.
_zephlon_add_quoted()
{{
  local word=$1 name quote=""
  case $word in
    \\"*) quote='"'; word=${{word#\\"}} ;;
    \\'*) quote="'"; word=${{word#\\'}} ;;
    *) word=${{word//\\\\/}} ;;
  esac
  while IFS= read -r name; do
    [[ -n $name && $name == "$word"* ]] || continue
    case $quote in
      \\") name=${{name//\\\\/\\\\\\\\}}; name=${{name//\\"/\\\\\\"}}; name=${{name//\\$/\\\\\\$}}; name=${{name//\\`/\\\\\\`}}
         COMPREPLY+=("\\"$name\\"") ;;
      \\') COMPREPLY+=("'${{name//\\'/\\'\\\\\\'\\'}}'") ;;
      *) COMPREPLY+=("$(printf '%q' "$name")") ;;
    esac
  done
}}

# Sets the caller's subs, project_after, options, value_options and, for the
# option before the current word, _zephlon_choices.
_zephlon_grammar()
{{
  case $1 in
{chr(10).join(cases)}
    *) ;;
  esac
}}

# The words that may follow VERB WORD, when the help lists them.
_zephlon_word_values()
{{
  case "$1 $2" in
{word_cases}
    *) ;;
  esac
}}

_zephlon()
{{
  local cur=${{COMP_WORDS[COMP_CWORD]}} prev=${{COMP_WORDS[COMP_CWORD-1]}}
  local verbs='{sh_words(verb_names)}'
  local common='{sh_words(common_grammar["options"])} --help'
  local subs="" project_after="" options="" value_options="--home --wait" _zephlon_choices=""
  local i w verb="" home="" last=""
  local -a positional=()
  COMPREPLY=()

  # The verb and the words so far; the value of an option is skipped.
  for ((i = 1; i < COMP_CWORD; i++)); do
    w=${{COMP_WORDS[i]}}
    case $w in
      --home) ((i++)); home=${{COMP_WORDS[i]}}; continue ;;
      --wait) ((i++)); continue ;;
      -*) [[ -n $verb && " $value_options " == *" $w "* ]] && ((i++)); continue ;;
    esac
    positional+=("$w")
    if [[ -z $verb ]]; then
      verb=$w
      _zephlon_grammar "$verb"
    fi
  done
  [[ ${{#positional[@]}} -gt 0 ]] && last=${{positional[-1]}}

  case $prev in
    --home) compopt -o filenames 2>/dev/null; mapfile -t COMPREPLY < <(compgen -d -- "$cur"); return 0 ;;
    --wait) return 0 ;;
  esac
  if [[ -n $verb && " $value_options " == *" $prev "* ]]; then
    if [[ -n $_zephlon_choices ]]; then
      mapfile -t COMPREPLY < <(compgen -W "$_zephlon_choices" -- "$cur")
    else
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
    return 0
  fi
  if [[ $cur == -* ]]; then
    [[ -z $verb ]] && common+=" --version"
    mapfile -t COMPREPLY < <(compgen -W "$options $common" -- "$cur")
    return 0
  fi
  if [[ -z $verb ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$verbs" -- "$cur")
    return 0
  fi
  local values
  values=$(_zephlon_word_values "$verb" "$last")
  if [[ -n $values && ${{#positional[@]}} -le 2 ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
    return 0
  fi
  if [[ -n $last && " $project_after " == *" $last "* ]]; then
    _zephlon_add_quoted "$cur" < <(_zephlon_project_names "${{COMP_WORDS[0]}}" "$home")
    return 0
  fi
  local given=0 s
  for s in "${{positional[@]:1}}"; do
    [[ " $subs " == *" $s "* ]] && given=1
  done
  if [[ -n $subs && $given -eq 0 ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$subs" -- "$cur")
    return 0
  fi
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  return 0
}}
complete -F _zephlon zephlon zephlon-cli
"""


def zsh_quote(text):
    return "'" + text.replace("'", "'\\''") + "'"


def zsh_completion(verbs, grammars, common_grammar):
    described = " ".join(zsh_quote(f"{v}:{s.replace(':', ' ')}") for v, s in verbs)
    cases = []
    for verb, _ in verbs:
        g = grammars[verb]
        choice_lines = "".join(
            f"\n        {opt}) choices=({sh_words(values)}) ;;" for opt, values in sorted(g["choices"].items()))
        cases.append(f"""    {verb})
      subs=({sh_words(g["subs"])})
      project_after=({sh_words(g["project_after"])})
      options=({sh_words(g["options"])})
      value_options=({sh_words(g["value_options"])})
      case $prev in{choice_lines}
        *) ;;
      esac ;;""")
    word_cases = "\n".join(f'    "{verb} {word}") echo "{sh_words(values)}" ;;'
                           for verb, _ in verbs for word, values in grammars[verb]["word_choices"].items())
    return f"""#compdef zephlon zephlon-cli
# zsh completion for zephlon and zephlon-cli: verbs, their words and options,
# and the project names of the program home. Written at build time from the
# program's own --help.

_zephlon_project_names() {{
  local cmd=$1 home=$2 dir exe
  if [[ -n $home ]]; then
    dir=${{~home}}
  elif [[ -n ${{ZEPHLON_HOME:-}} ]]; then
    dir=$ZEPHLON_HOME
  else
    dir=${{XDG_DATA_HOME:-$HOME/.local/share}}/zephlon
    exe=${{commands[$cmd]:-$cmd}}
    [[ -e $exe ]] && exe=${{exe:A}} && [[ -d ${{exe:h}}/db ]] && dir=${{exe:h}}
  fi
  [[ -d $dir/db ]] || return 0
  $cmd --home $dir --tsv projects 2>/dev/null | tail -n +2 | cut -f2
}}

# Sets the caller's subs, project_after, options, value_options and, for the
# option before the current word, choices.
_zephlon_grammar() {{
  case $1 in
{chr(10).join(cases)}
    *) ;;
  esac
}}

# The words that may follow VERB WORD, when the help lists them.
_zephlon_word_values() {{
  case "$1 $2" in
{word_cases}
    *) ;;
  esac
}}

_zephlon() {{
  local -a verbs subs project_after options value_options choices positional names
  local common=({sh_words(common_grammar["options"])} --help)
  local prev=${{words[CURRENT-1]}} cur=${{words[CURRENT]}} verb= home= last= w
  integer i
  verbs=({described})
  value_options=(--home --wait)
  for (( i = 2; i < CURRENT; i++ )); do
    w=${{words[i]}}
    case $w in
      --home) (( i++ )); home=${{(Q)words[i]}}; continue ;;
      --wait) (( i++ )); continue ;;
      -*) [[ -n $verb && ${{value_options[(Ie)$w]}} -gt 0 ]] && (( i++ )); continue ;;
    esac
    positional+=("$w")
    if [[ -z $verb ]]; then
      verb=$w
      _zephlon_grammar $verb
    fi
  done
  (( $#positional )) && last=${{(Q)positional[-1]}}

  case $prev in
    --home) _files -/; return ;;
    --wait) return 1 ;;
  esac
  if [[ -n $verb && ${{value_options[(Ie)$prev]}} -gt 0 ]]; then
    if (( $#choices )); then compadd -a choices; else _files; fi
    return
  fi
  if [[ $cur == -* ]]; then
    [[ -z $verb ]] && common+=(--version)
    compadd -- $options $common
    return
  fi
  if [[ -z $verb ]]; then
    _describe -t verbs 'verb' verbs
    return
  fi
  local -a values
  values=(${{=$(_zephlon_word_values $verb $last)}})
  if (( $#values && $#positional <= 2 )); then
    compadd -a values
    return
  fi
  if [[ -n $last && ${{project_after[(Ie)$last]}} -gt 0 ]]; then
    names=(${{(f)"$(_zephlon_project_names $words[1] "$home")"}})
    compadd -a names
    return
  fi
  local s given=0
  for s in ${{positional[2,-1]}}; do
    (( ${{subs[(Ie)$s]}} )) && given=1
  done
  if (( $#subs && ! given )); then
    compadd -a subs
    return
  fi
  _files
}}

_zephlon "$@"
"""


def main():
    program, version, out_dir = sys.argv[1:4]
    overview = run_help(program)
    verbs, common = parse_overview(overview)
    if not verbs:
        sys.exit("no verbs found in %s --help" % program)
    details, grammars = {}, {}
    for verb, _ in verbs:
        details[verb] = parse_verb(verb, run_help(program, verb))
        grammars[verb] = grammar(verb, details[verb][0], "")
    common_grammar = grammar("", [], common)
    os.makedirs(out_dir, exist_ok=True)
    # mtime 0: the same help gives the same file, byte for byte.
    with open(os.path.join(out_dir, "zephlon.1.gz"), "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw, mtime=0, compresslevel=9) as f:
            f.write(man_page(version, verbs, details, common).encode())
    with open(os.path.join(out_dir, "zephlon.bash"), "w") as f:
        f.write(bash_completion(verbs, grammars, common_grammar))
    with open(os.path.join(out_dir, "_zephlon"), "w") as f:
        f.write(zsh_completion(verbs, grammars, common_grammar))


if __name__ == "__main__":
    main()

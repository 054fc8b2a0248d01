#!/usr/bin/env bash
# Brings translations/*.ts up to date with the texts in the code: new texts are
# added unfinished, texts no longer in the code are dropped, translations kept.
# Each part of the program has its own pair of files; the main window's texts
# (its own and the tools' entries in *_tools.cpp) are in app_main.
# Afterwards `scripts/ts_fill.py --missing translations/<part>_de.ts` lists what
# still needs a translation. With part names as arguments (app_main, spider ...)
# only those parts are updated.
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=${LUPDATE:-/usr/lib/qt6/bin/lupdate}

with_headers() {
  local f
  for f in "$@"; do
    echo "$f"
    [ -f "${f%.cpp}.h" ] && echo "${f%.cpp}.h"
  done
  return 0
}

# Every source of a folder except the tools' main-window entries.
folder() {
  find "$1" \( -name '*.cpp' -o -name '*.h' \) ! -name '*_tools.cpp' | sort
}

wanted() {
  [ ${#PARTS[@]} -eq 0 ] && return 0
  local p
  for p in "${PARTS[@]}"; do [ "$p" = "$1" ] && return 0; done
  return 1
}
PARTS=("$@")

update() {
  local part=$1
  shift
  wanted "$part" || return 0
  local language code
  for language in de_DE:de es_ES:es; do
    code=${language##*:}
    "$LUPDATE" -silent -no-obsolete -locations none -target-language "${language%%:*}" "$@" \
      -ts "translations/${part}_${code}.ts" 2>&1 | grep -v -e 'Ignoring definition' -e 'Qualifying with unknown' || true
  done
}

update platform $(folder src/platform)
update record_store $(folder src/record_store)
update app_main $(with_headers src/app/ui/fm_spider.cpp src/app/ui/frm_start_up_wiz.cpp src/app/ui/start_up.cpp \
  src/app/ui/pn_project_function.cpp src/app/ui/fm_splash.cpp src/app/ui/subsystem_tools.cpp) src/*/ui/*_tools.cpp
update app_messages $(with_headers src/app/data.cpp src/app/project.cpp src/app/session_import.cpp \
  src/app/support_message.cpp src/app/ui/form_support.cpp src/app/ui/form_choose.cpp src/app/ui/form_new_project.cpp \
  src/app/ui/frm_import_project.cpp src/app/ui/frame_project_setting.cpp src/app/ui/frm_system.cpp \
  src/app/ui/result_list_export.cpp src/app/ui/search_engines_page.cpp src/app/ui/fm_about.cpp \
  src/app/ui/form_prepere_category.cpp src/app/ui/form_tips.cpp src/app/ui/frm_rename_close_project.cpp \
  src/app/ui/linkage_page.cpp src/app/ui/manual_submit_page.cpp src/app/ui/picture_button.cpp \
  src/app/ui/web_view_host.cpp src/app/ui/desktop_help.cpp)
for part in spider submission ranking analysis ftp generation scheduler; do
  update "$part" $(folder "src/$part")
done

#!/usr/bin/env bash
# Checks the #include lines of one build target's files; run by the build for every module,
# test program and benchmark (ny_check_includes in CMakeLists.txt).
#
#   check-includes.sh <list> [<stamp>]
#
# <list> holds one entry a line: "base <folder>" (file names are shown relative to it),
# "strict" (an engine module or the engine's program), "include <folder>" (the target's
# include path, in the compiler's order) and "file <path>" (a file to check). On success the
# stamp file, if named, is touched; otherwise every offending line is reported as
# "file:line: message" and the script fails.
#
# Every target: no include names an absolute path or has a "." or ".." part, since such a
# path reaches past the folders the target's include path gives it.
# Engine modules ("strict"): a quoted include must not be found beside the including file
# unless the target's include path finds the same file under the same name, so an include is
# written from src/ ("renderer/resources/Texture.h") and reaches a module's headers only where
# the module's include tree lets it.
set -uo pipefail

list=$1
stamp=${2:-}
base=/
strict=0
includes=()
files=()
while IFS= read -r entry; do
  case $entry in
    "base "*) base=${entry#base } ;;
    strict) strict=1 ;;
    "include "*) includes+=("${entry#include }") ;;
    "file "*) files+=("${entry#file }") ;;
    "") ;;
    *) echo "check-includes: unknown entry '$entry' in $list" >&2; exit 2 ;;
  esac
done <"$list"

status=0
report() { # file, line, message
  local shown=$1
  case $shown in "$base"/*) shown=${shown#"$base"/} ;; esac
  echo "$shown:$2: $3" >&2
  status=1
}

# Whether the include path finds <name> as the very file <found>.
through_include_path() { # name, found
  local dir
  for dir in "${includes[@]}"; do
    if [ -e "$dir/$1" ]; then
      [ "$dir/$1" -ef "$2" ]
      return
    fi
  done
  return 1
}

if [ "$strict" = 1 ]; then
  hint='name it from src/ ("module/File.h")'
else
  hint='name it from the include path ("module/File.h") or as a file of the same folder'
fi
include_line='^[[:space:]]*#[[:space:]]*include(_next)?[[:space:]]*([<"])([^">]*)[">]'
present=()
for file in "${files[@]}"; do
  if [ -f "$file" ]; then
    present+=("$file")
  else
    report "$file" 0 "file not found"
  fi
done
hit_line='^(.*):([0-9]+):(.*)$'
while IFS= read -r hit; do
  [[ $hit =~ $hit_line ]] || continue
  file=${BASH_REMATCH[1]}
  number=${BASH_REMATCH[2]}
  text=${BASH_REMATCH[3]}
  [[ $text =~ $include_line ]] || continue # a computed include (#include FT_FREETYPE_H)
  quote=${BASH_REMATCH[2]}
  name=${BASH_REMATCH[3]}
  if [ "$quote" = "<" ]; then written="<$name>"; else written="\"$name\""; fi
  case $name in
    /*)
      report "$file" "$number" "#include $written names an absolute path: $hint"
      continue ;;
  esac
  case /$name/ in
    */../*)
      report "$file" "$number" "#include $written climbs out of its folder with \"..\": $hint"
      continue ;;
    */./*)
      report "$file" "$number" "#include $written has a \".\" part: $hint"
      continue ;;
  esac
  if [ "$strict" = 1 ] && [ "$quote" = '"' ]; then
    beside=${file%/*}/$name
    if [ -e "$beside" ] && ! through_include_path "$name" "$beside"; then
      report "$file" "$number" "#include $written is found beside the including file, not through the module's include path: $hint, of a module this one depends on"
    fi
  fi
done < <(if [ ${#present[@]} -gt 0 ]; then grep -nHE '^[[:space:]]*#[[:space:]]*include' "${present[@]}"; fi)

if [ "$status" != 0 ]; then
  echo "check-includes: an include reaches past its module's folder (see above)" >&2
  exit 1
fi
if [ -n "$stamp" ]; then
  touch "$stamp"
fi

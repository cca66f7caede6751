#!/usr/bin/env bash
# Installs what is missing, builds the program, installs its desktop entry for this user and
# starts it. Arguments go to the program (default: the product switch /IA"Plexo").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release

# The program needs a product code; like a desktop launcher, start the "Plexo" edition by default.
[ $# -eq 0 ] && set -- '/IA"Plexo"'

# The product code of the switch /IA"<code>" (a shell may have taken the quotes away).
product_of() {
  local argument code=""
  for argument in "$@"; do
    case "$argument" in
      /IA*|-IA*) code=${argument:3}; code=${code//\"/} ;;
    esac
  done
  echo "${code:-Plexo}"
}

# A text as one argument of a desktop entry's Exec line.
exec_argument() {
  local text=$1
  text=${text//\\/\\\\\\\\}
  text=${text//\"/\\\"}
  text=${text//\`/\\\`}
  text=${text//\$/\\\$}
  text=${text//%/%%}
  printf '"%s"' "$text"
}

# The desktop entry "velmar.desktop" and the edition's icon, in the user's data folder: menus
# and the task bar then show the program under its name and icon (the program names its
# windows after the same entry). A failure here only costs the entry.
install_desktop_entry() {
  local product icon data
  product=$(product_of "$@")
  case "${product,,}" in
    zov) icon=velmar-zov ;;
    rxt) icon=velmar-rxt ;;
    *) icon=velmar-plexo ;;
  esac
  data=${XDG_DATA_HOME:-$HOME/.local/share}
  mkdir -p "$data/icons/hicolor/48x48/apps" "$data/applications" &&
    "$build/resources/velmar_icons" "$data/icons/hicolor/48x48/apps" &&
    touch "$data/icons/hicolor" &&
    cat > "$data/applications/velmar.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Velmar $product
GenericName=Cost estimating workbench
Comment=Estimate the capital and operating cost of process plants
Exec=$(exec_argument "$build/app/velmar-start") $(exec_argument "/IA$product")
Icon=$icon
Terminal=false
Categories=Office;Engineering;
StartupWMClass=velmar
EOF
}
install_desktop_entry "$@" || echo "run: the desktop entry could not be installed; the program starts anyway" >&2

exec "$build/app/velmar-start" "$@"

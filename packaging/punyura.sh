#!/bin/sh
# punyura -- starts the installed game in the player's own data folder, where its score and log are kept
#
# The game reads picture/ and sound/ and keeps score.txt and Log.txt in the folder it runs in.
# Installed, that folder is $XDG_DATA_HOME/punyura (~/.local/share/punyura by default), made on
# the first start, with picture/ and sound/ linked to the installed copy. Paths are found from
# this script's own place, so any install prefix works.

prefix=$(dirname "$(dirname "$(readlink -f "$0")")")
share=$prefix/share/games/punyura
game=$prefix/lib/games/punyura/punyura

# Options (--help, --version, or a wrong one) are answered by the game at once, before it
# opens anything: no data folder is made for them.
[ $# -eq 0 ] || exec "$game" "$@"

# Only an absolute XDG_DATA_HOME counts; a relative one or none means the default.
folder=
case ${XDG_DATA_HOME:-} in
  /*) folder=$XDG_DATA_HOME/punyura ;;
  *) [ -z "${HOME:-}" ] || folder=$HOME/.local/share/punyura ;;
esac

# Made private to the player, as data folders are.
if [ -n "$folder" ] && (umask 077 && mkdir -p "$folder") 2>/dev/null && cd "$folder" 2>/dev/null; then
  for assets in picture sound; do
    # A real folder of the player's own is left as it is; a link is made or set right, and only
    # when it is wrong, so a copy that is running keeps its files.
    if [ ! -e "$assets" ] || [ -L "$assets" ]; then
      [ "$(readlink "$assets")" = "$share/$assets" ] || ln -sfn "$share/$assets" "$assets"
    fi
  done
else
  # The game is still played; only the score and the log cannot be kept.
  echo "punyura: cannot make or enter the data folder ${folder:-(no HOME)}; playing without keeping the score" >&2
  cd "$share" || exit 1
fi

exec "$game"

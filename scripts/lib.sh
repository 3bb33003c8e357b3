# Sourced by the scripts that build and run the game: the repository root, the way to
# reach an X display, and run folders that see the game's data.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# A virtual X display large enough for the game's window.
xvfb=(xvfb-run -a -s "-screen 0 1600x1000x24")

# Goes in front of a command that needs X: nothing when there is a display, else a
# virtual one.   "${display[@]}" COMMAND...
display=()
[ -n "${DISPLAY:-}" ] || display=("${xvfb[@]}")

# Links the game's data folders into DIR, for a program that reads them from where it runs.
link_data() {
  ln -s "$root/assets" "$1/assets"
  ln -s "$root/Assets" "$1/Assets"
}

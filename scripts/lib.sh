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
  ln -s "${2:-$root}/assets" "$1/assets"
  ln -s "${2:-$root}/Assets" "$1/Assets"
}

# Compiles through ccache (scripts/setup installs it): the second build of a file is a copy.
ccache_launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# Configures build-asan/: clang with AddressSanitizer and UndefinedBehaviorSanitizer, the
# build that scripts/test runs the suite in again and scripts/soak plays in. VELM_WERROR=ON
# turns warnings into errors.
configure_asan() {
  cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELM_SANITIZE=ON -DVELM_BENCH=OFF \
    -DVELM_WERROR="${VELM_WERROR:-OFF}" "${ccache_launcher[@]}" >/dev/null
}

# The sanitizers' run-time options for the programs of build-asan/: stop at the first report,
# check for leaks at exit, and ignore the leaks of the system's libraries only, silently: the
# tests compare the game's standard error to the letter.
# intercept_tls_get_addr=0: clang 14's run-time guesses the size of a library's thread-local
# block from a header it assumes glibc put before it; a block that lands 16 bytes past a page
# boundary on the heap gives a garbage range, and the leak check at exit dies scanning it
# ("Tracer caught signal 11", now and then, in any program that loads Mesa). glibc allocates
# those blocks with malloc, so they are still scanned as heap reached from the thread.
sanitizer_environment() {
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:intercept_tls_get_addr=0
  export LSAN_OPTIONS=suppressions=$root/tools/soak/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
}

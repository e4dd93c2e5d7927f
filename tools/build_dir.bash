# Sourced by the tools that build, from the top of the checkout:
#   check_build_dir TOOL DIR...
# A build folder that a run as root left behind cannot be written by its
# owner's next run, and CMake then fails with a message that does not say
# why. This says it in one line and stops instead. As root in someone
# else's checkout it warns that the folders it makes will be root's.

check_build_dir() {
  local tool=$1 dir blocked owner
  shift
  if [ "$(id -u)" -eq 0 ]; then
    owner=$(stat -c %U .)
    if [ "$owner" != root ]; then
      echo "$tool: note: building as root in $owner's checkout leaves build/ owned by root;" \
        "only the install needs root, so run the tools as $owner" >&2
    fi
    return 0
  fi
  for dir in build "$@"; do
    [ -e "$dir" ] || continue
    if [ "$dir" = build ]; then
      blocked=$([ -w build ] || echo build)
    else
      blocked=$(find "$dir" ! -writable -print -quit 2>/dev/null)
    fi
    if [ -n "$blocked" ]; then
      echo "$tool: you cannot write $PWD/$blocked (it belongs to $(stat -c %U "$blocked")," \
        "left by a build run as root?); remove the build folder as root," \
        "su -c 'rm -rf $PWD/build' (or sudo rm -rf $PWD/build), and run $tool again as yourself" >&2
      exit 1
    fi
  done
}

# Sourced by the tools that build, from the top of the checkout:
#   check_build_dir TOOL DIR...
#   check_modules_dir TOOL
# A build folder that a run as root left behind cannot be written by its
# owner's next run, and CMake then fails with a message that does not say
# why. This says it in one line and stops instead. As root in someone
# else's checkout it warns that the folders it makes will be root's.

check_build_dir() {
  local tool=$1 dir blocked checkout_owner
  shift
  if [ "$(id -u)" -eq 0 ]; then
    checkout_owner=$(stat -c %U .)
    if [ "$checkout_owner" != root ]; then
      echo "$tool: note: building as root in $checkout_owner's checkout leaves build/ owned by root;" \
        "only the install needs root, so run the tools as $checkout_owner" >&2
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

# The same for the pages' terminal component in web/node_modules, which npm
# installs: one that a run as root left behind cannot be replaced by its
# owner's npm ci, which then fails with EACCES and advises running as root.
check_modules_dir() {
  local tool=$1 blocked
  [ "$(id -u)" -ne 0 ] && [ -e web/node_modules ] || return 0
  blocked=$(find web/node_modules ! -writable -print -quit 2>/dev/null)
  [ -z "$blocked" ] && [ -w web/node_modules ] && return 0
  echo "$tool: you cannot write $PWD/web/node_modules (it belongs to $(stat -c %U web/node_modules)," \
    "left by npm run as root?); remove it as root, su -c 'rm -rf $PWD/web/node_modules'" \
    "(or sudo rm -rf $PWD/web/node_modules), and run tools/setup web again as yourself" >&2
  exit 1
}

#!/usr/bin/env python3
"""Puts a site assembled aside in place of the one served, in one step:
`place_site.py NEW SITE`. The two folders are exchanged by a single rename
(renameat2 with RENAME_EXCHANGE), so a server running on SITE finds every
file of the old site or every file of the new one, never a folder half
removed or half copied; then the old site, now at NEW, is removed. Where the
file system cannot exchange, SITE is renamed away and NEW renamed into its
place, which leaves SITE missing only between the two renames."""
import ctypes
import errno
import os
import shutil
import sys

AT_FDCWD = -100
RENAME_EXCHANGE = 2


def exchange(first, second):
    """Swaps two paths in one rename; False where the system cannot."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        renameat2 = libc.renameat2
    except (OSError, AttributeError):
        return False
    renameat2.argtypes = [ctypes.c_int, ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_uint]
    if renameat2(AT_FDCWD, os.fsencode(first), AT_FDCWD, os.fsencode(second), RENAME_EXCHANGE) == 0:
        return True
    error = ctypes.get_errno()
    if error in (errno.EINVAL, errno.ENOSYS, errno.ENOTSUP):
        return False
    raise OSError(error, os.strerror(error), second)


def place(new, site):
    if not os.path.isdir(site):
        if os.path.lexists(site):
            os.remove(site)
        os.rename(new, site)
        return
    if not exchange(new, site):
        old = site + ".old"
        shutil.rmtree(old, ignore_errors=True)
        os.rename(site, old)
        os.rename(new, site)
        new = old
    shutil.rmtree(new)


def main():
    if len(sys.argv) != 3 or not os.path.isdir(sys.argv[1]):
        print("usage: place_site.py NEW SITE   (NEW: the site assembled aside)", file=sys.stderr)
        sys.exit(2)
    place(sys.argv[1], sys.argv[2])


if __name__ == "__main__":
    main()

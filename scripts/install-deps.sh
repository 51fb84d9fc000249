#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Idempotent: packages already present are left alone. Works as root or through sudo.
set -euo pipefail

# How long a run waits for another that installs (the package manager, the
# libraries below): long enough for a whole first install, short of a hang.
LOCK_WAIT_SECONDS=3600

# Runs of this script take turns: two README commands started together on a
# machine that lacks something would otherwise meet in the package manager,
# the npm folder and the library install. The second waits for the first and
# then finds what it installed. flock holds the lock while the script runs
# again under it, and closes it in the script, so that no program the script
# starts (a service a package starts) keeps it after the run.
if [ -z "${JT_INSTALL_LOCKED:-}" ]; then
  lock_folder=/run/lock
  [ -d "$lock_folder" ] && [ -w "$lock_folder" ] || lock_folder=/tmp
  lock="$lock_folder/jtequation5-install-deps.lock"
  locked() { JT_INSTALL_LOCKED=1 flock --close --conflict-exit-code 75 "$@"; }
  status=0
  locked --nonblock "$lock" "$BASH" "$0" "$@" || status=$?
  if [ "$status" -eq 75 ]; then
    echo "Waiting for another run of $0 to finish" >&2
    status=0
    locked --wait "$LOCK_WAIT_SECONDS" "$lock" "$BASH" "$0" "$@" || status=$?
    [ "$status" -ne 75 ] || echo "Another run of $0 kept $lock for $LOCK_WAIT_SECONDS s" >&2
  fi
  exit "$status"
fi

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  # The code layout of .clang-format.
  clang-format
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev qttools5-dev-tools
  libbenchmark-dev
  fonts-liberation2 fonts-crosextra-caladea fonts-dejavu-core fonts-symbola
  locales
  # The calculator's cross-check against Python's math module.
  python3
  # The external Office Math checks read Word documents with pandoc and
  # write them with it; unzip takes the document part out of one.
  pandoc unzip
  # External checks of the exported MathML: validation against the MathML 3
  # DTD and rendering in a headless browser.
  libxml2-utils w3c-sgml-lib chromium
  # External checks of the LaTeX and LibreOffice formula text: pdflatex with
  # amsmath and amssymb, and headless LibreOffice Math with the PDF tools.
  texlive-latex-base libreoffice-math poppler-utils
  # The external check of the LaTeX and Moodle forms draws them with MathJax 3
  # under node (npm is added below where it is missing).
  nodejs
  # The external Office Math check has LibreOffice Writer import a Word
  # document.
  libreoffice-writer
  # TIF picture export.
  qt5-image-formats-plugins
  # The English word lists that scripts/make-wordlist.py reads, and their
  # notices: the common American list (its two-letter words) and the
  # largest American and British lists (every word, in either spelling).
  wamerican wamerican-huge wbritish-huge
  # The external clipboard check reads the clipboard through a real X11
  # client under a virtual X server; the external object-return check types
  # into the program's window there. The window checks run a window manager
  # on that server, which stacks and focuses the windows as a desktop does,
  # and read its stacking order with xprop.
  xvfb xclip xdotool openbox x11-utils
)

# Debian's npm only where no npm is at hand: a node from elsewhere (such as
# one that bundles npm) keeps its own, which Debian's npm would conflict with.
if ! command -v npm >/dev/null 2>&1; then
  PACKAGES+=(npm)
fi

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# apt-get, waiting for a package manager that runs outside this script (an
# automatic update, an install by hand): apt waits for dpkg's lock itself, at
# most LOCK_WAIT_SECONDS; "update" fails at once on the lock of the package
# lists, so it is tried again until the same limit.
apt_get() {
  local deadline=$((SECONDS + LOCK_WAIT_SECONDS)) errors
  errors="$(mktemp)"
  while ! DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get -o "DPkg::Lock::Timeout=$LOCK_WAIT_SECONDS" "$@" \
            2>"$errors"; do
    if ! grep -q '^E: Could not get lock' "$errors" || [ "$SECONDS" -ge "$deadline" ]; then
      cat "$errors" >&2
      rm -f "$errors"
      return 1
    fi
    echo "Waiting for the package manager's lock held by another program" >&2
    sleep 5
  done
  cat "$errors" >&2
  rm -f "$errors"
}

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get update
  apt_get install -y --no-install-recommends "${missing[@]}"
fi

# The tests run number tables in a comma-decimal locale as well as in C.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "Generating the de_DE.UTF-8 locale"
  if [ -f /etc/locale.gen ] && grep -q '^# *de_DE.UTF-8 UTF-8' /etc/locale.gen; then
    "${SUDO[@]}" sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo "de_DE.UTF-8 UTF-8" | "${SUDO[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${SUDO[@]}" locale-gen
fi

# The Mathomatic algebra library: Debian ships Mathomatic only as a program,
# so its library is built from the lib/ folder of Debian's source package
# and installed under /usr/local (libmathomatic.a and mathomatic.h).
MATHOMATIC_VERSION=16.0.5-5
if [ ! -f /usr/local/lib/libmathomatic.a ] || [ ! -f /usr/local/include/mathomatic.h ]; then
  echo "Building the Mathomatic library from Debian's source package"
  sources=/etc/apt/sources.list.d/jtequation-deb-src.sources
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src ' /etc/apt/sources.list; then
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      | "${SUDO[@]}" tee "$sources" >/dev/null
    apt_get update
  fi
  work="$(mktemp -d)"
  (
    cd "$work"
    apt-get source --download-only "mathomatic=$MATHOMATIC_VERSION" 2>&1 | grep -v '^W: Download is performed unsandboxed' || true
    dpkg-source -x "mathomatic_$MATHOMATIC_VERSION.dsc" mathomatic >/dev/null
    make -C mathomatic/lib libmathomatic.a >make.log 2>&1 || { cat make.log; exit 1; }
    # Each file under a new name beside its place, then renamed there: a
    # build never links half a library, and a run stopped in between leaves
    # the library missing, which the next run builds again.
    for file in include/mathomatic.h lib/libmathomatic.a; do
      "${SUDO[@]}" install -D -m 0644 "mathomatic/lib/${file#*/}" "/usr/local/$file.new"
      "${SUDO[@]}" mv -f "/usr/local/$file.new" "/usr/local/$file"
    done
  )
  rm -rf "$work"
fi

# MathJax 3 for the external check of the LaTeX and Moodle forms: Debian
# packages only MathJax 2, so npm installs the package at a pinned version
# into a fixed folder outside the repository, where the test looks for it.
MATHJAX_VERSION=3.2.2
MATHJAX_PREFIX=/usr/local/share/jtequation-mathjax
mathjax_package="$MATHJAX_PREFIX/node_modules/mathjax-full/package.json"
if [ ! -f "$mathjax_package" ] \
   || [ "$(node -p "require('$mathjax_package').version" 2>/dev/null)" != "$MATHJAX_VERSION" ]; then
  echo "Installing mathjax-full $MATHJAX_VERSION into $MATHJAX_PREFIX"
  "${SUDO[@]}" mkdir -p "$MATHJAX_PREFIX"
  "${SUDO[@]}" npm install --prefix "$MATHJAX_PREFIX" --no-audit --no-fund --omit=dev --save-exact \
    "mathjax-full@$MATHJAX_VERSION"
fi

# Shared by scripts/run and scripts/test: installs the Debian packages of scripts/deps that are
# missing, then configures and builds one preset. Everything it prints goes to stderr.
# JOBS=N limits the parallel compile and test jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

install_missing_packages() {
    local wanted missing=()
    mapfile -t wanted < <(grep -v '^\s*#' "$root/scripts/deps" | sed '/^\s*$/d')
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update >&2
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >&2
}

build_preset() {
    local preset="$1"
    cmake --preset "$preset" -S "$root" >&2
    cmake --build --preset "$preset" -j "${JOBS:-$(nproc)}" >&2
}

#!/bin/sh
# Uploads the same trees to a real vsftpd on 127.0.0.1 with `zephlon ftp put`
# and with `lftp -e "mirror -R"`, checks that both arrived whole, and prints
# the best wall time of RUNS (default 5) turns of each:
#   - a 200-file, 49 MB tree in 10 folders (names in mixed case);
#   - 20 files of 10 bytes.
# Wall time, because waiting on the network is what is measured. Runs as root
# (vsftpd drops to the user "ftp" itself); needs vsftpd and lftp.
# Usage: [RUNS=N] bench/ftp_vs_lftp.sh [BUILD_DIR]   (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
cli=$build/zephlon-cli
[ -x "$cli" ] || { echo "build zephlon-cli first: cmake --build $build --target zephlon-cli" >&2; exit 1; }
command -v lftp >/dev/null || { echo "needs lftp (scripts/install-deps.sh)" >&2; exit 1; }
[ -x /usr/sbin/vsftpd ] || { echo "needs vsftpd (scripts/install-deps.sh)" >&2; exit 1; }
[ "$(id -u)" = 0 ] || { echo "run as root: vsftpd switches to the user ftp itself" >&2; exit 1; }
tmp=$(mktemp -d)
chmod 755 "$tmp"
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT

# The served root is read-only for vsftpd's anonymous user; uploads go below www/.
mkdir -p "$tmp/root/www" "$tmp/empty" "$tmp/home"
chown ftp "$tmp/root/www"
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
cat >"$tmp/vsftpd.conf" <<CONF
listen=YES
listen_address=127.0.0.1
listen_port=$port
background=NO
anonymous_enable=YES
local_enable=NO
no_anon_password=YES
ftp_username=ftp
anon_root=$tmp/root
write_enable=YES
anon_upload_enable=YES
anon_mkdir_write_enable=YES
anon_other_write_enable=YES
anon_umask=022
secure_chroot_dir=$tmp/empty
seccomp_sandbox=NO
pasv_address=127.0.0.1
xferlog_enable=NO
CONF
chmod 600 "$tmp/vsftpd.conf"
/usr/sbin/vsftpd "$tmp/vsftpd.conf" &
pid=$!
sleep 0.5

# The trees: 200 files of 245 KiB (49 MiB) in 10 folders; 20 files of 10 bytes.
/usr/bin/python3 - "$tmp" <<'PY'
import os, sys
base = sys.argv[1]
block = bytes(range(256)) * 980  # 245 KiB
for i in range(200):
    folder = os.path.join(base, "tree", "Dir%d" % (i % 10))
    os.makedirs(folder, exist_ok=True)
    name = ("UPPER_%03d.JPG" if i % 5 == 0 else "page%03d.htm") % i
    with open(os.path.join(folder, name), "wb") as f:
        f.write(block[: len(block) - i])
os.makedirs(os.path.join(base, "small"))
for i in range(20):
    with open(os.path.join(base, "small", "f%02d.txt" % i), "wb") as f:
        f.write(b"0123456789")
PY

runs=${RUNS:-5}
secs() { # wall seconds of one run of "$@" into a fresh folder named by $target
    rm -rf "$tmp/root/www/$target"
    start=$(date +%s.%N)
    "$@" >/dev/null 2>"$tmp/err" || { cat "$tmp/err" >&2; exit 1; }
    echo "$(date +%s.%N) - $start" | bc
}
lower() { if [ -z "$1" ] || [ "$(echo "$2 < $1" | bc)" = 1 ]; then echo "$2"; else echo "$1"; fi; }
same() { diff -r "$1" "$2" >/dev/null || { echo "$2 differs from $1" >&2; exit 1; }; }

url="ftp://anonymous@127.0.0.1:$port/www"
export ZEPHLON_HOME="$tmp/home"
for what in tree small; do
    # The two clients take turns, so a burst of load on a shared machine
    # falls on both alike; the best run of each counts.
    zt=; lt=
    for run in $(seq "$runs"); do
        target=z_$what
        zt=$(lower "$zt" "$(secs "$cli" ftp put "$url" "$tmp/$what" "$target" --allow-plain)")
        target=l_$what
        lt=$(lower "$lt" "$(secs lftp -u anonymous, -e "set ftp:ssl-allow no; mirror -R $tmp/$what /www/$target; quit" "127.0.0.1:$port")")
    done
    same "$tmp/$what" "$tmp/root/www/z_$what"
    same "$tmp/$what" "$tmp/root/www/l_$what"
    files=$(find "$tmp/$what" -type f | wc -l)
    printf '%-5s %3d files  zephlon ftp put %6.3f s  lftp mirror -R %6.3f s  zephlon/lftp %.2f  zephlon per file %.1f ms\n' \
        "$what" "$files" "$zt" "$lt" "$(echo "$zt / $lt" | bc -l)" "$(echo "$zt * 1000 / $files" | bc -l)"
done

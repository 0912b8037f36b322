#!/usr/bin/env bash
# Installs the Debian package on a fresh Debian 12 (a minimal system made by debootstrap in a
# folder) and checks what a user meets: `apt install ./file.deb` pulls in what the program needs,
# the programs are on the PATH, file types are named, the menu entry and a file handed over by
# the file manager start the program (screenshots under Xvfb). Run as root, with network access
# to the Debian mirror. Usage:
#   bash packaging/check-clean-debian.sh PACKAGE.deb [WORK_FOLDER]
# WORK_FOLDER (default /var/tmp/mirelo-clean-debian) receives the system, the log and the
# screenshots; it is removed and made again on every run.
set -euo pipefail
cd "$(dirname "$0")/.."
PACOTE=$(realpath "$1")
PASTA=${2:-/var/tmp/mirelo-clean-debian}
RAIZ="$PASTA/root"
TELA=:97

for programa in debootstrap Xvfb xdotool xwd convert; do
  command -v "$programa" >/dev/null || { echo "missing: $programa" >&2; exit 2; }
done

desmonta() {
  pkill -f "(^|/)mirelo-ii( |$)" 2>/dev/null || true
  [ -n "${XVFB:-}" ] && kill "$XVFB" 2>/dev/null || true
  for d in tmp/.X11-unix dev/pts dev sys proc; do
    mountpoint -q "$RAIZ/$d" && umount -l "$RAIZ/$d"
  done
  return 0
}
trap desmonta EXIT

if [ -d "$RAIZ" ]; then desmonta; rm -rf "$RAIZ"; fi
mkdir -p "$PASTA"
echo "== debootstrap bookworm (minbase) into $RAIZ"
debootstrap --variant=minbase bookworm "$RAIZ" http://deb.debian.org/debian >"$PASTA/debootstrap.log"
for d in proc sys dev dev/pts; do mount --bind "/$d" "$RAIZ/$d"; done
mkdir -p "$RAIZ/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$RAIZ/tmp/.X11-unix"
cp /etc/resolv.conf "$RAIZ/etc/"
cp "$PACOTE" "$RAIZ/tmp/"
cp tests/acquisition/data/exemplo.mrl "$RAIZ/tmp/x.mrl"
cp tests/junction/data/dois_blocos.mrj "$RAIZ/tmp/y.mrj"
dentro() { chroot "$RAIZ" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DISPLAY=$TELA bash -c "$1"; }

echo "== apt install ./$(basename "$PACOTE")"
dentro "apt-get update -qq && apt-get install -y /tmp/$(basename "$PACOTE")" >"$PASTA/apt.log" 2>&1
grep -E '^(Setting up (mirelo-ii|qt6-qpa-plugins|xdg-utils|shared-mime-info))' "$PASTA/apt.log"

echo "== programs on the PATH"
dentro 'command -v mirelo-ii mirelo-cli mirelo-simulador'
dentro 'mirelo-cli --help | head -n 1'

echo "== file types"
TIPOS=$(dentro 'cd /tmp && xdg-mime query filetype x.mrl && xdg-mime query filetype y.mrj')
echo "$TIPOS"
[ "$TIPOS" = $'application/x-mirelo-acquisition\napplication/x-mirelo-junction' ]
dentro 'xdg-mime query default application/x-mirelo-acquisition'

echo "== the udev rule for the USB serial adapters, and the ports as an ordinary user"
dentro 'test -f /usr/lib/udev/rules.d/60-mirelo-ii.rules && grep -c "TAG+=\"uaccess\"" /usr/lib/udev/rules.d/60-mirelo-ii.rules'
dentro 'mirelo-cli ports; echo "ports as root: exit $?"'
dentro 'setpriv --reuid=nobody --regid=nogroup --clear-groups mirelo-cli ports; echo "ports as nobody: exit $?"'

echo "== the installed libraries at work: a download from the simulator, the formula catalogue"
dentro 'mirelo-simulador --demo >/tmp/sim.log 2>&1 & SIM=$!
  for _ in $(seq 50); do grep -q "^link: /" /tmp/sim.log && break; sleep 0.1; done
  LINK=$(sed -n "s/^link: //p" /tmp/sim.log)
  mirelo-cli download --port "$LINK" --output /tmp/coleta.mrl; R=$?
  kill $SIM; exit $R'
dentro 'mirelo-cli dump /tmp/coleta.mrl | head -n 5'
dentro 'mirelo-cli formula list | head -n 3'

echo "== a file from the file manager, then the menu entry (Xvfb $TELA)"
Xvfb "$TELA" -screen 0 1280x900x24 >/dev/null 2>&1 &
XVFB=$!
sleep 1
janela() {
  for _ in $(seq 50); do
    W=$(DISPLAY=$TELA xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [ -n "$W" ] && break
    sleep 0.2
  done
  [ -n "$W" ] || { echo "no window named $1" >&2; return 1; }
  DISPLAY=$TELA xdotool windowmove "$W" 0 0
  sleep 5 # the start-up splash comes a second after the window and stays for a few more
  DISPLAY=$TELA xwd -root | convert xwd:- "$2"
  echo "screenshot: $2"
}
dentro '(xdg-open /tmp/x.mrl >/tmp/open.log 2>&1 &)'
janela "Mirelo II" "$PASTA/file-manager.png"
pkill -f "(^|/)mirelo-ii( |$)" || true
sleep 1
dentro 'apt-get install -y -qq libglib2.0-bin >/dev/null && (gio launch /usr/share/applications/org.mirelo.MireloII.desktop >/tmp/launch.log 2>&1 &)'
janela "Mirelo II" "$PASTA/menu-entry.png"
echo "== all checks passed"

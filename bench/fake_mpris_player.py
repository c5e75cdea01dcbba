#!/usr/bin/python3
"""A small MPRIS player for benchmarks and live checks (Debian's python3, dbus-python, GLib).

  fake_mpris_player.py NAME IDENTITY [--title T] [--status Playing|Paused]
                       [--art-list FILE --rotate SECONDS] [--script FILE]
                       [--silent] [--pause-after SECONDS] [--next-every SECONDS] [--log FILE]
                       [--flood RATE --flood-after SECONDS] [--big-signal CHARACTERS]

Owns org.mpris.MediaPlayer2.NAME on the session bus and answers Get/GetAll/Set and the
transport methods, signalling every change (PropertiesChanged). --art-list rotates the track
(title and mpris:artUrl) through the addresses in FILE every --rotate seconds. --script reads
lines "SECONDS STATUS [TITLE]" and applies each at its time after start; the player leaves
the bus after the last line. --silent keeps every change but signals none, as some players
do. --pause-after pauses the player at that time after start (signalled unless silent);
--next-every moves to a new track that often. --log appends "<event> <monotonic seconds>"
lines to FILE: "next" for each new track and "getall" for each GetAll of the player interface.
--flood signals RATE new tracks a second (each a PropertiesChanged with Metadata and
PlaybackStatus), from --flood-after seconds after start; it writes "flood: N sent in S s" to
standard error every 5 s. --big-signal makes each new track of --next-every signalled with
that many characters of lyrics in its metadata, while its answers stay small.
SIGTERM also ends it.
"""
import time
import argparse
import signal
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PATH = "/org/mpris/MediaPlayer2"
ROOT = "org.mpris.MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"
PROPS = "org.freedesktop.DBus.Properties"


class Player(dbus.service.Object):
    def __init__(self, bus, identity, title, status, silent=False, log=None):
        super().__init__(bus, PATH)
        self.identity = identity
        self.silent = silent
        self.log = log
        self.serial = 0
        self.props = {
            "PlaybackStatus": dbus.String(status),
            "Rate": dbus.Double(1.0),
            "Volume": dbus.Double(0.8),
            "Position": dbus.Int64(0),
            "CanGoNext": dbus.Boolean(True),
            "CanGoPrevious": dbus.Boolean(True),
            "CanPlay": dbus.Boolean(True),
            "CanPause": dbus.Boolean(True),
            "CanSeek": dbus.Boolean(True),
            "CanControl": dbus.Boolean(True),
            "Metadata": self.metadata(title, ""),
        }

    def metadata(self, title, art):
        self.serial += 1
        md = {
            "mpris:trackid": dbus.ObjectPath("/bench/track/%d" % self.serial),
            "xesam:title": dbus.String(title),
            "xesam:artist": dbus.Array([dbus.String("Bench Artist")], signature="s"),
            "xesam:album": dbus.String("Bench Album"),
            "mpris:length": dbus.Int64(240 * 1000000),
        }
        if art:
            md["mpris:artUrl"] = dbus.String(art)
        return dbus.Dictionary(md, signature="sv")

    def note(self, event):
        if self.log:
            with open(self.log, "a") as f:
                f.write("%s %.6f\n" % (event, time.monotonic()))

    def change(self, **values):
        self.props.update(values)
        if self.silent:
            return
        self.PropertiesChanged(PLAYER, dbus.Dictionary(values, signature="sv"), dbus.Array([], signature="s"))

    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == ROOT:
            return {"Identity": dbus.String(self.identity), "CanQuit": False, "CanRaise": False,
                    "HasTrackList": False}[name]
        return self.props[name]

    @dbus.service.method(PROPS, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        if interface == ROOT:
            return {"Identity": dbus.String(self.identity)}
        self.note("getall")
        return self.props

    @dbus.service.method(PROPS, in_signature="ssv")
    def Set(self, interface, name, value):
        self.change(**{name: value})

    @dbus.service.signal(PROPS, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    @dbus.service.signal(PLAYER, signature="x")
    def Seeked(self, position):
        pass

    @dbus.service.method(PLAYER)
    def PlayPause(self):
        playing = self.props["PlaybackStatus"] == "Playing"
        self.change(PlaybackStatus=dbus.String("Paused" if playing else "Playing"))

    @dbus.service.method(PLAYER)
    def Play(self):
        self.change(PlaybackStatus=dbus.String("Playing"))

    @dbus.service.method(PLAYER)
    def Pause(self):
        self.change(PlaybackStatus=dbus.String("Paused"))

    @dbus.service.method(PLAYER)
    def Next(self):
        pass

    @dbus.service.method(PLAYER)
    def Previous(self):
        pass

    @dbus.service.method(PLAYER, in_signature="ox")
    def SetPosition(self, track, position):
        self.props["Position"] = dbus.Int64(position)
        self.Seeked(dbus.Int64(position))

    @dbus.service.method(PLAYER, in_signature="x")
    def Seek(self, offset):
        self.SetPosition(self.props["Metadata"]["mpris:trackid"], self.props["Position"] + offset)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("name")
    parser.add_argument("identity")
    parser.add_argument("--title", default="Bench Track")
    parser.add_argument("--status", default="Playing")
    parser.add_argument("--art-list")
    parser.add_argument("--rotate", type=float, default=1.0)
    parser.add_argument("--script")
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--pause-after", type=float)
    parser.add_argument("--next-every", type=float)
    parser.add_argument("--log")
    parser.add_argument("--flood", type=int)
    parser.add_argument("--flood-after", type=float, default=0.0)
    parser.add_argument("--big-signal", type=int)
    args = parser.parse_args()

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName("org.mpris.MediaPlayer2." + args.name, bus)
    player = Player(bus, args.identity, args.title, args.status, args.silent, args.log)
    loop = GLib.MainLoop()
    signal.signal(signal.SIGTERM, lambda *_: loop.quit())

    if args.art_list:
        with open(args.art_list) as f:
            arts = [line.strip() for line in f if line.strip()]
        index = [0]

        def rotate():
            art = arts[index[0] % len(arts)]
            index[0] += 1
            player.change(Metadata=player.metadata("Track %d" % index[0], art))
            return True

        rotate()
        GLib.timeout_add(int(args.rotate * 1000), rotate)

    if args.pause_after is not None:
        GLib.timeout_add(int(args.pause_after * 1000),
                         lambda: player.change(PlaybackStatus=dbus.String("Paused")) or False)

    if args.next_every:
        count = [0]

        def next_track():
            count[0] += 1
            metadata = player.metadata("%s %d" % (args.title, count[0]), "")
            if args.big_signal:
                player.props["Metadata"] = metadata
                big = dbus.Dictionary(metadata, signature="sv")
                big["xesam:asText"] = dbus.String("l" * args.big_signal)
                player.PropertiesChanged(PLAYER, dbus.Dictionary({"Metadata": big}, signature="sv"),
                                         dbus.Array([], signature="s"))
            else:
                player.change(Metadata=metadata)
            player.note("next")
            return True

        GLib.timeout_add(int(args.next_every * 1000), next_track)

    if args.flood:
        sent = [0]
        began = [None]

        def burst():
            # As many signals as the rate owes since the flood began, in 5 ms bursts.
            if began[0] is None:
                began[0] = time.monotonic()
            due = int((time.monotonic() - began[0]) * args.flood)
            while sent[0] < due:
                sent[0] += 1
                player.change(Metadata=player.metadata("Flood %d" % sent[0], ""),
                              PlaybackStatus=dbus.String("Playing"))
            return True

        def report():
            if began[0] is not None:
                sys.stderr.write("flood: %d sent in %.1f s\n" % (sent[0], time.monotonic() - began[0]))
                sys.stderr.flush()
            return True

        GLib.timeout_add(int(args.flood_after * 1000), lambda: GLib.timeout_add(5, burst) and False)
        GLib.timeout_add(5000, report)

    if args.script:
        with open(args.script) as f:
            steps = [line.split(None, 2) for line in f if line.strip() and not line.startswith("#")]
        for step in steps:
            at, status = float(step[0]), step[1]
            title = step[2].strip() if len(step) > 2 else None

            def apply(status=status, title=title):
                if title:
                    player.change(Metadata=player.metadata(title, ""))
                player.change(PlaybackStatus=dbus.String(status))
                return False

            GLib.timeout_add(int(at * 1000), apply)
        end = float(steps[-1][0]) + 0.5 if steps else 0
        GLib.timeout_add(int(end * 1000), lambda: loop.quit() or False)

    loop.run()
    del name
    return 0


if __name__ == "__main__":
    sys.exit(main())

// The peer for the save-file tests: writes a record described in a small text form with the
// runtime's binary formatter, reads a file back and prints it in the same form, and times a
// save + load round trip for the benchmark script (scripts/bench-mono-ratio).
//
// Text form, one item per line, fields separated by single spaces, strings as hex of UTF-8:
//   progress | analytics
//   PenLevel 3                (the eight Int32 fields)
//   Money <int64 bits of the double>
//   LastClosedTime <ticks> <kind 0|1|2>
//   dict SoldCount <count> | dict SoldCount null   then <count> lines: <hex key> <value>
//                             (lines are applied in order: a key twice overwrites, "clear" clears)
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class Peer
{
    static readonly string[] IntFields = {
        "PenLevel", "SpeedLevel", "WidthLevel", "RewardLevel", "SellLevel",
        "CurrentLevel", "CurrentLevelValue", "LastSeenPicture" };

    static string Hex(string s)
    {
        var sb = new StringBuilder();
        foreach (byte b in Encoding.UTF8.GetBytes(s)) sb.Append(b.ToString("x2"));
        return sb.ToString();
    }

    static string Unhex(string h)
    {
        var bytes = new byte[h.Length / 2];
        for (int i = 0; i < bytes.Length; i++) bytes[i] = Convert.ToByte(h.Substring(2 * i, 2), 16);
        // Interned so that a key used twice is one string object, as literal keys are in the game.
        return String.Intern(Encoding.UTF8.GetString(bytes));
    }

    static Dictionary<string, T> ReadDict<T>(string[] head, Queue<string> lines, Func<string, T> parse)
    {
        if (head[2] == "null") return null;
        int count = int.Parse(head[2]);
        var d = new Dictionary<string, T>();
        for (int i = 0; i < count; i++)
        {
            var kv = lines.Dequeue().Split(' ');
            if (kv[0] == "clear") d.Clear();
            else d[Unhex(kv[0])] = parse(kv[1]);
        }
        return d;
    }

    static object Describe(string path)
    {
        var lines = new Queue<string>();
        foreach (var l in File.ReadAllLines(path)) if (l.Length > 0) lines.Enqueue(l);
        string kind = lines.Dequeue();
        if (kind == "analytics")
        {
            var a = new AnalyticsProgress();
            var head = lines.Dequeue().Split(' ');
            a.LongValues = ReadDict(head, lines, long.Parse);
            return a;
        }
        var p = new UserProgress();
        var t = typeof(UserProgress);
        while (lines.Count > 0)
        {
            var f = lines.Dequeue().Split(' ');
            if (f[0] == "Money") p.Money = BitConverter.Int64BitsToDouble(long.Parse(f[1]));
            else if (f[0] == "LastClosedTime")
                p.LastClosedTime = new DateTime(long.Parse(f[1]), (DateTimeKind)int.Parse(f[2]));
            else if (f[0] == "dict" && f[1] == "SoldCount") p.SoldCount = ReadDict(f, lines, int.Parse);
            else if (f[0] == "dict" && f[1] == "PicStarted")
                p.PicStarted = ReadDict(f, lines, s => s == "1");
            else t.GetField(f[0]).SetValue(p, int.Parse(f[1]));
        }
        return p;
    }

    static void PrintDict<T>(StringBuilder o, string name, Dictionary<string, T> d, Func<T, string> show)
    {
        if (d == null) { o.Append("dict ").Append(name).Append(" null\n"); return; }
        o.Append("dict ").Append(name).Append(' ').Append(d.Count).Append('\n');
        foreach (var kv in d) o.Append(Hex(kv.Key)).Append(' ').Append(show(kv.Value)).Append('\n');
    }

    static string Print(object root)
    {
        var o = new StringBuilder();
        var a = root as AnalyticsProgress;
        if (a != null)
        {
            o.Append("analytics\n");
            PrintDict(o, "LongValues", a.LongValues, v => v.ToString());
            return o.ToString();
        }
        var p = (UserProgress)root;
        o.Append("progress\n");
        foreach (var name in IntFields)
            o.Append(name).Append(' ').Append(typeof(UserProgress).GetField(name).GetValue(p)).Append('\n');
        o.Append("Money ").Append(BitConverter.DoubleToInt64Bits(p.Money)).Append('\n');
        o.Append("LastClosedTime ").Append(p.LastClosedTime.Ticks).Append(' ')
            .Append((int)p.LastClosedTime.Kind).Append('\n');
        PrintDict(o, "SoldCount", p.SoldCount, v => v.ToString());
        PrintDict(o, "PicStarted", p.PicStarted, v => v ? "1" : "0");
        return o.ToString();
    }

    static int Main(string[] args)
    {
        try
        {
            var bf = new BinaryFormatter();
            if (args.Length == 3 && args[0] == "write")
            {
                using (var s = File.Create(args[2])) bf.Serialize(s, Describe(args[1]));
                return 0;
            }
            if (args.Length == 2 && args[0] == "read")
            {
                object root;
                using (var s = File.OpenRead(args[1])) root = bf.Deserialize(s);
                Console.Out.Write(Print(root));
                return 0;
            }
            if (args.Length == 3 && args[0] == "bench")
            {
                // The benchmark's record (keys "picture_<i>" holding i * 7), saved and loaded N
                // times in memory and through a file; prints nanoseconds per round trip of each.
                var record = ThousandKeys();
                int n = int.Parse(args[2]);
                Console.Out.WriteLine("memory " + Time(n, () => {
                    var m = new MemoryStream();
                    bf.Serialize(m, record);
                    m.Position = 0;
                    bf.Deserialize(m);
                }));
                Console.Out.WriteLine("file " + Time(n, () => {
                    using (var s = File.Create(args[1])) bf.Serialize(s, record);
                    using (var s = File.OpenRead(args[1])) bf.Deserialize(s);
                }));
                return 0;
            }
            Console.Error.WriteLine("usage: peer write DESC OUT | read FILE | bench FILE N");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("peer: " + e.GetType().Name + ": " + e.Message.Split('\n')[0]);
            return 1;
        }
    }

    static UserProgress ThousandKeys()
    {
        var p = new UserProgress();
        p.PenLevel = 10;
        p.Money = 123456.75;
        p.LastClosedTime = new DateTime(0);
        p.SoldCount = new Dictionary<string, int>();
        for (int i = 0; i < 1000; i++) p.SoldCount["picture_" + i] = i * 7;
        p.PicStarted = new Dictionary<string, bool>();
        return p;
    }

    // Warms up, then times n runs; nanoseconds per run.
    static string Time(int n, Action run)
    {
        for (int i = 0; i < n / 10 + 1; i++) run();
        var watch = Stopwatch.StartNew();
        for (int i = 0; i < n; i++) run();
        watch.Stop();
        return (watch.Elapsed.TotalMilliseconds * 1e6 / n).ToString("F0");
    }
}

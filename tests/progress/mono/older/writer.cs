// Writes one known record with the earlier record class to the file named on the command line.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

static class OlderWriter
{
    static int Main(string[] args)
    {
        var p = new UserProgress();
        p.PenLevel = 3;
        p.SpeedLevel = 4;
        p.WidthLevel = 5;
        p.RewardLevel = 6;
        p.SellLevel = 7;
        p.CurrentLevel = 8;
        p.CurrentLevelValue = 9;
        p.Money = 1234.5;
        p.LastClosedTime = new DateTime(638700000000000000, DateTimeKind.Utc);
        p.SoldCount = new Dictionary<string, int>();
        p.SoldCount["cat"] = 2;
        p.SoldCount["total_sold_count"] = 2;
        p.PicStarted = new Dictionary<string, bool>();
        using (var f = File.Create(args[0]))
            new BinaryFormatter().Serialize(f, p);
        return 0;
    }
}

// The two record classes as the game's code library declares them: field names, types and
// order are what the save files carry.
using System;
using System.Collections.Generic;

[Serializable]
public class UserProgress
{
    public int PenLevel;
    public int SpeedLevel;
    public int WidthLevel;
    public int RewardLevel;
    public int SellLevel;
    public int CurrentLevel;
    public int CurrentLevelValue;
    public int LastSeenPicture;
    public double Money;
    public DateTime LastClosedTime;
    public Dictionary<string, int> SoldCount;
    public Dictionary<string, bool> PicStarted;
}

[Serializable]
public class AnalyticsProgress
{
    public Dictionary<string, long> LongValues;
}

// An earlier version of the progress record class: the same as the game's but without
// LastSeenPicture, as a version of the game without that field writes its saves.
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
    public double Money;
    public DateTime LastClosedTime;
    public Dictionary<string, int> SoldCount;
    public Dictionary<string, bool> PicStarted;
}

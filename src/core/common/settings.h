#pragma once
// Settings record and option groups (being written).
bool LoadSettings(int group);
bool SaveSettings(int group);

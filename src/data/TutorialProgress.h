#pragma once

// Whether the guided tutorial is over, as the tables below the tutorial read it (the daily
// quests wait for its end). The tutorial says where the answer comes from when its first
// manager is made; before that no tutorial has started in this run, so none is to come.
class TutorialProgress {
public:
    using Source = bool (*)();

    static bool IsOver();
    static void SetSource(Source source);
};

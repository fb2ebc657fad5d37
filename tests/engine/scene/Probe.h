#pragma once

#include "engine/core/Enum.h"
#include "engine/math/Curve.h"
#include "support/WorldTest.h"

/// Writes each hook it gets into a shared journal, and runs what the test gave it for that hook.
class Probe : public Component {
public:
    NESTED_ENUM(Mood, int, Calm, Wild = 5);

    struct Slot {
        static void Describe(Type<Slot>& type);
        int size = 0;
        Ref<SceneObject> holder;
    };

    static void Describe(Type<Probe>& type);

    /// The entries since the last call, such as "Child.Create Parent.Create".
    static std::string TakeJournal() { return std::exchange(journal, {}); }
    static void Write(const std::string& entry) { journal += (journal.empty() ? "" : " ") + entry; }

    void Say() { Write(Name() + ".Say"); }
    void SayNumber(int number) { Write(fmt::format("{}.Say#{}", Name(), number)); }
    void SayText(const std::string& words) { Write(Name() + ".Say:" + words); }

    /// By journal entry, such as "Child.Tick".
    static inline std::map<std::string, std::function<void(Probe&)>> reactions;

    std::string label;
    Mood mood = Mood::Calm;
    Color tint;
    Ref<Probe> partner;
    std::vector<Slot> slots;
    Event<> pressed;
    Event<int> counted;

private:
    void Note(const char* hook);
    void OnCreate() override { Note("Create"); }
    void OnActivate() override { Note("Activate"); }
    void OnBegin() override { Note("Begin"); }
    void Tick() override { Note("Tick"); }
    void LateTick() override { Note("Late"); }
    void OnDeactivate() override { Note("Deactivate"); }
    void OnDispose() override { Note("Dispose"); }

    static inline std::string journal;
};

class ProbeTest : public WorldTest {
protected:
    ProbeTest() { Probe::TakeJournal(); }
    ~ProbeTest() override { Probe::reactions.clear(); }

    /// A live probe whose creation is not in the journal.
    static Ref<Probe> NewProbe(const std::string& name) {
        const auto probe = SceneObject::Create(name)->AddComponent<Probe>();
        Probe::TakeJournal();
        return probe;
    }
};

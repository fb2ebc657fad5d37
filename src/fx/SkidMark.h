#pragma once

#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

class MeshRenderer;
class CarCamera;
struct MeshData;

/// The ribbon that one drifting wheel leaves. Its newest cross-section slides with the wheel until that has turned
/// or run far enough; its oldest go once they are out of sight.
class SkidMark : public Component {
public:
    static constexpr float HALF_WIDTH = 0.15f;
    static constexpr float LIMIT_DOT = 0.985f;
    static constexpr float V_PER_DISTANCE = 2;
    static constexpr float MIN_SQR = 9;

    void AddMark(int idxTrk, float meterAbout, Vector3 contactPoint);

    float timeRelease = -1;  ///< The level time at which it returns to the pool.

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void Trim(MeshData& ribbon);
    void SetAnchor(int idxTrk, float meterAbout, Vector3 point, Vector3 dir, float v);

    MeshPtr mesh;
    Ref<MeshRenderer> mr;
    Ref<CarCamera> cam;
    std::vector<int> idxTrks;  ///< The track sample of each cross-section, oldest first.

    /// The anchor: the last cross-section that stays where it is.
    bool validePrev = false;
    int prevIdx = 0;
    float prevMeter = 0;
    float prevV = 0;
    Vector3 prevPoint;
    Vector3 prevDir = Vector3::Forward;
};

/// The pool of skid marks. One that is handed back stays on the road for a while.
class SkidMarkMgr : public Component {
public:
    static constexpr float TRAIL_TIME = 5;

    static void Describe(Type<SkidMarkMgr>& type);

    Ref<SkidMark> Get(std::string_view nameOwner);
    void Release(Ref<SkidMark> sm);

    static inline Ref<SkidMarkMgr> obj;

    int pool = 12;
    MaterialPtr sharedMaterial;

private:
    void OnCreate() override { obj = this; }
    void OnBegin() override { Start(FillPool()); }
    void Tick() override;

    Routine FillPool();
    void _add_pool();
    Ref<SkidMark> MakeRibbon();

    std::vector<Ref<SkidMark>> free;
    std::vector<Ref<SkidMark>> delay;  ///< Oldest first.
    /// Made behind the loading screen for the drifts that outrun `pool`, which still grows one at a time as they
    /// are handed out, so that a race frame makes no ribbon.
    std::vector<Ref<SkidMark>> spare;
    size_t sparesTaken = 0;
};

#pragma once

#include "engine/scene/Component.h"

class CarDriving;
class Image;
class Text;

/// A read-out that trails beside a car, tied to its rear corner by a line. It draws itself in stages, and changes sides
/// when the car nears the screen's edge.
class CarMarker : public Component {
public:
    static void Describe(Type<CarMarker>& type);

    void SetRight(bool right);

protected:
    /// When the texts begin to blink on, in seconds of the animation: the one nearer the car, then the farther.
    static constexpr float SHOW_ORDER = 0.16f, SHOW_SPEED = 0.26f;

    void OnBegin() override;
    /// False while the marker has not begun.
    bool BeginShowing();
    void BeginHiding();
    void ChooseSide();
    /// Its parts are made on their first activation; they begin only when it is first shown, as before. Their meshes
    /// are built now, so that drawing them as it first shows in the race makes nothing.
    void BuildMeshesAhead();
    void Twinkle(std::initializer_list<Ref<Text>> texts, float start) const;
    /// A digit of -1 is blank.
    static void WriteDigit(Text& text, int& shown, int digit);

    virtual Ref<CarDriving> Car() const = 0;
    virtual void TwinkleTexts() const = 0;
    virtual void WriteTexts(const CarDriving& car) = 0;

    bool isShow = false;
    bool isRight = true;
    float elapsedShow = 0;  ///< 0 when hidden.

private:
    void LateTick() override;
    void Animate();
    void Follow(const CarDriving& car);

    Ref<RectTransform> rtThis, rtLineA, rtLineB, rtCircleRot, rtCircleOutlne;
    Ref<Image> imgCircleOutline, imgCircleRot, imgLineB;

    bool ready = false;
    bool isShowing = false;
    bool mustPreferPos = true;
    Vector2 linePos;
    Vector2 rect;  ///< The race page's size.
    float rateLineA = 0;
    float elapsedTwinkle = 0;
};

/// The speedometer beside the traced car.
class Headup : public CarMarker {
public:
    static void Describe(Type<Headup>& type);

    void Show();
    void Hide();
    /// Behind the loading screen: its meshes take room for any speed.
    void MakeRoom();

private:
    void OnBegin() override;
    Ref<CarDriving> Car() const override;
    void TwinkleTexts() const override;
    void WriteTexts(const CarDriving& car) override;

    Ref<Text> km, speed100, speed010, speed001;
    int prevSpd100 = -1, prevSpd010 = -1, prevSpd001 = 0;
    bool useKmh = true;
};

/// The place and distance of the rival just ahead.
class HeadupRival : public CarMarker {
public:
    static void Describe(Type<HeadupRival>& type);

    /// A marker that is still visible keeps its car.
    void Show(Ref<CarDriving> car);
    void Hide() { BeginHiding(); }
    /// Behind the loading screen, so that a race's first rival makes nothing.
    void MakeRoom();

    Ref<CarDriving> focused;

private:
    void OnBegin() override;
    Ref<CarDriving> Car() const override { return focused; }
    void TwinkleTexts() const override;
    void WriteTexts(const CarDriving& car) override;

    Ref<Text> order, meter, dist10, dist01;
    int prevPos = -1, prevDist10 = -1, prevDist01 = -1;
};

/*
 * Bakes made-up car designs in memory and checks the body that comes out, or the message that a
 * faulty design gives. Design passes YAML text through a MemoryBakeJob to CarDesign::Read. One
 * test goes on to build the body from the result; the other expects reading alone to throw.
 */
#include <gmock/gmock.h>

#include "bake/MemoryBakeJob.h"
#include "bake/car/CarModel.h"
#include "engine/math/Quaternion.h"

namespace {

const std::string file = "content/cars/Trial.yaml";

CarDesign Design(const std::string& yaml) {
    MemoryBakeJob job(file);
    job.madeUp[file] = yaml;
    return CarDesign::Read(job);
}

TEST(CarBake, LoftsAClosedBodyOfTheSizeAskedFor) {
    const CarDesign design = Design("body: Sedan\nsize: [1.8, 1.5, 4]");
    for (const bool detailed : {true, false}) {
        const CarBody body = BuildCarBody(design, detailed);
        // The far corner is half the width and half the length, but the whole height: 1.8, 1.5 and
        // 4 give 0.9, 1.5 and 2.
        EXPECT_LT(Vector3::Distance(body.bounds.max, {0.9f, 1.5f, 2}), 0.03f);
        const Mesh mesh(body.mesh);
        for (int yaw = 5; yaw < 360; yaw += 30) {
            for (const float pitch : {-3.f, 12.f, 70.f}) {
                const Vector3 sight = Quaternion::Euler(pitch, yaw, 0) * Vector3::Forward;
                // The ray starts 10 back from a point inside the body, so a near wall is hit
                // before 10. Through a hole it would hit the far wall beyond 10, or nothing.
                const auto hit = mesh.Raycast(Vector3(0.01f, 0.6f, 0) - sight * 10, sight);
                EXPECT_TRUE(hit && hit->distance < 10) << "a hole at " << yaw << ", " << pitch;
            }
        }
    }
}

TEST(CarBake, NamesTheFileAndLineOfAFault) {
    const std::pair<std::string, std::string> cases[] = {
        {"body: Hovercraft", ":1: there is no content/cars/bodies/_Hovercraft.yaml"},
        {"body: Sedan\nsize: [1.8, 1.4, 12]", ":2: the car is too small or too large"},
        {"body: Sedan\naxles: [-0.95, 0.6]", ":2: the wheels do not fit"},
        {"body: Sedan\ncabin: [0.5, 0, 0.1, 0.4]", ":2: the cabin's four places"},
        {"body: Sedan\nextras: [Propeller]", ":2: there is no detail named Propeller"},
    };
    for (const auto& [yaml, fault] : cases)
        EXPECT_THAT([&] { Design(yaml); }, testing::ThrowsMessage<SourceError>(testing::HasSubstr(file + fault)));
}

}  // namespace

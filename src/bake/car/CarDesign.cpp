/*
 * Reads a car's file into a CarDesign, filled up from the body type that it names. The two files
 * are merged first, then the fields are read and checked together, so a bad value is caught
 * whichever file it came from. Last, the names of details are replaced by the marks and parts that
 * the shared library lists under them.
 */
#include "bake/car/CarDesign.h"

#include "engine/scene/Reflection.h"

namespace {

/// Beyond these a car no longer fits its lane, or the camera behind it.
constexpr Vector3 smallestCar{1.4f, 0.9f, 3}, largestCar{2.4f, 2.6f, 6};
constexpr int mostWindows = 4, fewestSpokes = 3, mostSpokes = 16;

Node WithBodyType(BakeJob& job, const Node& car) {
    const std::string path = "content/cars/bodies/_" + car.At("body").AsText() + ".yaml";
    // Looked up before it is read, so that a wrong name is reported at the car's own body entry.
    if (job.Files("content/cars/bodies", path.substr(path.rfind('/'))).empty())
        car.At("body").Fail("there is no " + path);
    Node merged = job.ReadYaml(path);
    // The car's entries go in last and win over the body type's.
    for (const auto& [key, value] : car.Entries()) merged.Set(key, value);
    merged.AllowOnly({"body",   "size",        "clearance", "deck",     "flare", "sweep",      "cladding",
                      "axles",  "wheelRadius", "spokes",    "rim",      "cabin", "cabinWidth", "cabinShift",
                      "pillar", "windows",     "blackRoof", "fittings", "face",  "tail",       "extras"});
    return merged;
}

void Check(const CarDesign& car, const Node& file) {
    // Clamping changes any measure that is out of range, so an unequal result means a bad size.
    if (Vector3::Min(Vector3::Max(car.size, smallestCar), largestCar) != car.size)
        file.At("size").Fail("the car is too small or too large for the road");
    // Each wheel takes 1.25 radii to either side of its axle. With a radius of 0.35 m and a half
    // length of 2.2 m that is about 0.2, so an axle at -0.6 takes up -0.8 to -0.4.
    const float wheelShare = 1.25f * car.wheelRadius / car.HalfLength();
    if (!(wheelShare > 0 && car.axles.x - wheelShare > -1 && car.axles.x + wheelShare < car.axles.y - wheelShare &&
          car.axles.y + wheelShare < 1))
        file.At("axles").Fail("the wheels do not fit under the body");
    // The two outer pairs may be equal, for an upright window, but the roof between them must have
    // some length.
    if (!(car.cabin.x <= car.cabin.y && car.cabin.y < car.cabin.z && car.cabin.z <= car.cabin.w))
        file.At("cabin").Fail("the cabin's four places must rise from tail to nose");
    if (car.windows < 0 || car.windows > mostWindows) file.At("windows").Fail("a side has up to four windows");
    if (car.spokes < fewestSpokes || car.spokes > mostSpokes) file.At("spokes").Fail("a wheel has 3 to 16 spokes");
}

}  // namespace

CarDesign CarDesign::Read(BakeJob& job) {
    const Node file = WithBodyType(job, job.ReadYaml(job.Source()));
    CarDesign car;
    const auto need = [&]<class V>(const char* key, V& value) { value = ReadValue<V>(file.At(key)); };
    // A key left out keeps the default from the struct.
    const auto allow = [&](const char* key, auto& value) {
        if (file.Find(key)) need(key, value);
    };
    need("size", car.size);
    need("clearance", car.clearance);
    need("deck", car.deck);
    need("flare", car.flare);
    need("sweep", car.sweep);
    need("axles", car.axles);
    need("wheelRadius", car.wheelRadius);
    need("spokes", car.spokes);
    need("rim", car.rimColor);
    need("cabin", car.cabin);
    need("cabinWidth", car.cabinWidth);
    need("pillar", car.pillar);
    need("windows", car.windows);
    allow("cladding", car.cladding);
    allow("cabinShift", car.cabinShift);
    allow("blackRoof", car.blackRoof);
    Check(car, file);

    car.library = job.ReadYaml("content/cars/_details.yaml");
    for (const char* key : {"fittings", "face", "tail", "extras"}) {
        const Node* names = file.Find(key);
        if (!names) continue;
        for (const Node& name : names->IsList() ? names->Items() : std::vector{*names}) {
            const Node* details = car.library.Find(name.AsText());
            if (!details) name.Fail("there is no detail named " + name.AsText());
            // The order counts: the first lamp mark at each end that meets the shell places that
            // end's light in BuildCarBody.
            car.details.insert(car.details.end(), details->Items().begin(), details->Items().end());
        }
    }
    return car;
}

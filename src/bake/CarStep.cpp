/*
 * Turns each car design into meshes and templates, and makes icons of the cars that the car table
 * names. BakeCar emits the meshes first, since the templates refer to them by name, then builds
 * two templates from one node: a bare car with the detailed body, and a full one with both bodies
 * and CarPhysic. The icons belong to a later stage than the cars, so their job can load what
 * BakeCar made.
 */
#include "bake/TemplateStep.h"
#include "bake/car/CarIcons.h"
#include "bake/car/CarModel.h"
#include "data/Table.h"
#include "engine/scene/Codec.h"
#include "fx/Layers.h"

namespace {

const std::string carFolder = "content/cars";
const std::string carTable = "content/tables/Car.tsv";

/// By `CarSurface`.
const std::vector<Node> bodyMaterials = {"GradientWax", "Gradient", "WindowWax", "CarTrim", "BackLight"};

Node MapOf(std::initializer_list<Node::Entry> entries) {
    Node map = Node::Map();
    for (const auto& [key, value] : entries) map.Set(key, value);
    return map;
}

Node Drawn(const std::string& mesh, const std::vector<Node>& materials) {
    return MapOf({{"layer", std::to_string(Layers::Car)},
                  {"+MeshRenderer", MapOf({{"mesh", mesh}, {"materials", Node::List(materials)}})}});
}

/// Gives the list that `CarPhysic` wants.
Node AddWheels(Node& car, const std::string& mesh, const CarBody& body, float radius) {
    std::vector<Node> links;
    for (const std::string name : {"FL", "FR", "RL", "RR"}) {
        // The letters choose the place: F or R for front or rear, then L or R for the side. A hub
        // at x 0.8 puts FR at 0.8 and FL at -0.8.
        const Vector3 hub = name[0] == 'F' ? body.frontHub : body.rearHub;
        const bool isRight = name[1] == 'R';
        Node wheel = Drawn(mesh, {"CarTrim"});
        wheel.Set("position", WritePlain(Vector3(isRight ? hub.x : -hub.x, hub.y, hub.z)));
        // One mesh serves both sides, so the right wheels are turned half round to face the other
        // way.
        wheel.Set("rotation", WritePlain(Vector3(0, isRight ? 180 : 0, 0)));
        // Scales all three axes: a radius of 0.35 brings the mesh's width to 0.35 of itself too.
        wheel.Set("scale", WritePlain(Vector3::One * radius));
        car.Set(name, wheel);
        // The link names the child set just above, so the two names must stay the same.
        links.push_back(MapOf({{"transform", name}}));
    }
    return Node::List(links);
}

void BakeCar(BakeJob& job) {
    const std::string name = job.SourceStem();
    const CarDesign design = CarDesign::Read(job);
    // For Ember, part "HD" becomes "CarEmberHD". The name is returned so that the templates use
    // exactly the one emitted.
    const auto emitMesh = [&](const char* part, const MeshData& data) {
        const std::string meshName = "Car" + name + part;
        job.Emit({std::string(Mesh::Kind), meshName, Mesh(data).Encode()});
        return meshName;
    };
    const auto emitTemplate = [&](const std::string& templateName, const Node& root) {
        job.EmitNode("template", templateName, ExpandTemplate(job, MapOf({{"/" + templateName, root}})));
    };
    const CarBody body = BuildCarBody(design, true);
    const Node detailed = Drawn(emitMesh("HD", body.mesh), bodyMaterials);
    Node simple = Drawn(emitMesh("SD", BuildCarBody(design, false).mesh), bodyMaterials);
    // Starts switched off, so that the two bodies are not both drawn at first.
    simple.Set("active", "false");

    Node car = MapOf({{"layer", std::to_string(Layers::Car)}, {"Body", detailed}});
    // Adds the wheels to the car itself, so it must come before the first template is emitted.
    const Node wheels = AddWheels(car, emitMesh("Wheel", BuildWheel(design)), body, design.wheelRadius);
    emitTemplate(name + "_HD", car);

    // One slot number serves both bodies, because both are drawn with bodyMaterials.
    const std::string lampSlot = std::to_string(ToInt(CarSurface::Lamp));
    // Replaces the single body, so it has to follow the "_HD" template. The wheels set earlier
    // remain.
    car.Set("Body", MapOf({{"HD", detailed}, {"SD", simple}}));
    car.Set("+CarPhysic", MapOf({{"body", "Body"},
                                 {"wheels", wheels},
                                 {"bounds", WritePlain(body.bounds)},
                                 {"idxMaterialBackLight", lampSlot},
                                 {"idxMaterialBackLightSD", lampSlot},
                                 {"headLight", WritePlain(body.headLight)},
                                 {"backLight", WritePlain(body.backLight)},
                                 {"sirenPos", WritePlain(body.sirenPos)}}));
    emitTemplate(name, car);
}

void PhotographTableRows(BakeJob& job) {
    const Tolvenmark::Table table(carTable, job.ReadFile(carTable));
    const int iconColumn = table.Require("Icon");
    std::vector<std::string> cars;
    for (size_t row = 0; row < table.RowCount(); ++row) {
        const std::string name(table.Cell(row, iconColumn));
        // The leading slash makes the whole file name count: "/Ember.yaml" does not match
        // "BigEmber.yaml". A missing file is reported and the loop goes on, so one bake shows
        // every bad row. Rows that share an icon yield one car.
        if (job.Files(carFolder, "/" + name + ".yaml").empty())
            job.Error(carTable, Tolvenmark::Table::LineOf(row), fmt::format("there is no {}/{}.yaml", carFolder, name));
        else if (std::ranges::find(cars, name) == cars.end())
            cars.push_back(name);
    }
    EmitCarIcons(job, cars);
}

const RegisterBakeStep models({.name = "cars",
                               .stage = BakeStage::Models,
                               .code = {"src/bake/CarStep.cpp", "src/bake/car", "src/bake/mesh",
                                        "src/engine/render/BakedForms.cpp"},
                               .plan = [](BakePlan& plan) { plan.AddForEach(carFolder, ".yaml", BakeCar); }});

const RegisterBakeStep icons({.name = "car icons",
                              .stage = BakeStage::Worlds,
                              .code = {"src/bake/CarStep.cpp", "src/bake/car/CarIcons.cpp", "src/data/Table.cpp"},
                              .plan = [](BakePlan& plan) {
                                  // Without any car there is no job, and so the table is not read.
                                  if (!plan.Files(carFolder, ".yaml").empty()) plan.Add(carFolder, PhotographTableRows);
                              }});

}  // namespace

// The steps that give the list gallery its items, and take them away.

#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictHelp.h"
#include "data/Languages.h"
#include "engine/canvas/Text.h"
#include "lists/UIList.h"
#include "lists/UIListSlideManager.h"
#include "playtest/ObjectPath.h"
#include "playtest/Playtest.h"

using namespace Tolvenmark;

namespace {

// What the slide callback returns for each topic, however long its text is.
constexpr float TopicPanelHeight = 176;

Ref<UIList> GalleryList(const std::string& name) {
    return RequireByPath("ListGallery/" + name)->GetComponentInChildren<UIList>();
}

// The first three entries have -1 where the cars carry their id. The cars come grade by grade, so
// the list's length follows the car data.
std::vector<VItemInfo> SampleItems() {
    std::vector<VItemInfo> items{{EItemType::Gold, -1, 12'500}, {EItemType::Blue, -1, 40}, {EItemType::Fuel, -1, 5}};
    for (const ECarGrade grade : {ECarGrade::B, ECarGrade::A, ECarGrade::S})
        for (const int16_t id : Data::Car().GetCarIDList(grade)) items.emplace_back(EItemType::Car, id, 0);
    return items;
}

void FillTopics(Ref<UIList> list) {
    const auto details = list->Owner()->GetComponentInParent<UIListSlideManager>();
    details->RegistCallback([](int64_t id) {
        // Looked up anew on each call and only among active objects, so the callback throws if the
        // text is inactive by then.
        RequireByPath("ListGallery/Inner/Text")
            ->GetComponent<Text>()
            ->SetText(Data::Help().GetSectionStr(static_cast<EHelpType>(id), 1, 1));
        return TopicPanelHeight;
    });
    std::vector<EHelpType> topics;
    // Walks every whole number between the two, so a gap in the enum's values would become a topic
    // too.
    for (int type = ToInt(EHelpType::Common); type <= ToInt(EHelpType::Affinity); ++type)
        topics.push_back(static_cast<EHelpType>(type));
    list->Set(std::move(topics), [details](int64_t id) { details->ShowDetail(id); });
}

// Fills one list after the other: if a gallery object is missing or inactive, the step fails with
// the lists before it already filled.
void FillLists(Playtest&, const Step&) {
    GalleryList("Items")->Set(SampleItems());
    GalleryList("Languages")
        ->Set(std::vector{NatCode::Korean, NatCode::English, NatCode::Japanese, NatCode::Chinese, NatCode::Germany});
    FillTopics(GalleryList("Topics"));
}

// Goes by component, not by the three names above, so it takes in whatever other lists the gallery
// holds.
void EmptyLists(Playtest&, const Step&) {
    for (const auto list : RequireByPath("ListGallery")->GetComponentsInChildren<UIList>())
        list->RemoveAllElt(/*immediately*/ false);
}

const StepKind fillLists("fill-lists", 0, 0, FillLists);
const StepKind emptyLists("empty-lists", 0, 0, EmptyLists);

}  // namespace

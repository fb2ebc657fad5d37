/*
 * Runs single bake steps over made-up tables and compares the whole message of the error they
 * throw. RunOver finds the step by name, lets it plan against OneJobPlan, then runs the work kept
 * there on a MemoryBakeJob that holds the table's text.
 */
#include <gmock/gmock.h>

#include "bake/MemoryBakeJob.h"
#include "data/Table.h"

namespace {

/// Plans a step as if every file it asks for were there, and keeps the one job it adds.
class OneJobPlan : public BakePlan {
public:
    std::vector<std::string> Files(const std::string&, const std::string&) override { return {"any"}; }
    // A later call replaces the work of an earlier one, so this suits only steps that add one job.
    void Add(std::string, std::string, Work planned) override { work = std::move(planned); }

    Work work;
};

/// Runs the job of the named step over a made-up table.
void RunOver(const std::string& step, const std::string& table, const std::string& text) {
    const auto found = std::ranges::find(BakeStep::All(), step, &BakeStep::name);
    // On failure this leaves RunOver only, not the test; the caller then also fails, as nothing
    // was thrown.
    ASSERT_NE(found, BakeStep::All().end()) << step;
    OneJobPlan plan;
    found->plan(plan);
    MemoryBakeJob job(table);
    job.madeUp[table] = text;
    plan.work(job);
}

}  // namespace

TEST(TableRowsStep, NamesTheTableLineAndColumnThatAreMissing) {
    struct Case {
        std::string step, table, text, message;
    };
    const Case cases[] = {
        {"car icons", "content/tables/Car.tsv", "ID\tName\n1\tEmber\n",
         "content/tables/Car.tsv, line 1, column Icon: the column is missing"},
        {"car icons", "content/tables/Car.tsv", "ID\tName\tIcon\n1\tEmber\n",
         "content/tables/Car.tsv, line 2, column Icon: the line ends before this column"},
        {"track lengths", "content/tables/Track.tsv", "ID\tIcon\n1\tRandomTrack\n",
         "content/tables/Track.tsv, line 1, column Distance: the column is missing"},
        {"track lengths", "content/tables/Track.tsv", "ID\tIcon\tDistance\n1\tRandomTrack\t1.0\n2\n",
         "content/tables/Track.tsv, line 3, column Icon: the line ends before this column"},
    };
    for (const auto& [step, table, text, message] : cases)
        EXPECT_THAT([&] { RunOver(step, table, text); },
                    testing::ThrowsMessage<Tolvenmark::TableError>(testing::StrEq(message)))
            << text;
}

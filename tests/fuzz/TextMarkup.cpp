#include "data/STR.h"
#include "data/Strings.h"

// The input is a stored text, a tab, and what a player wrote.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t tab = std::min(input.find('\t'), size);
    const std::string_view written = input.substr(std::min(tab + 1, size));
    STR::Publish(std::make_unique<Strings>());
    STR::FillColorMapper();

    STR::Get(input.substr(0, tab), written, "차");

    const std::string literal = STR::Literal(written);
    if (STR::Get("<C=RED>_2_</C> _1_", literal, "차") != STR::RED("차") + " " + literal) std::abort();
    return 0;
}

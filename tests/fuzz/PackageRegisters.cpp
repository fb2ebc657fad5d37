// The registers of shop packages that the device keeps between runs. Any stored text reads as a register or as
// nothing, and a register is never news against itself.
#include <cstdlib>

#include "lobby/shop/UIPackageOnShop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t cut = text.find('\n');
    const std::string before = text.substr(0, cut), now = cut == text.npos ? text : text.substr(cut + 1);

    UIPackageOnShop::CheckNewPackageInShop(before, now);
    if (UIPackageOnShop::CheckNewPackageInShop(now, now)) std::abort();
    const auto read = UIPackageOnShop::convertRegisteredPackageToDic(now);
    if (read && read->empty()) std::abort();  // a text that reads at all names at least one package
    return 0;
}

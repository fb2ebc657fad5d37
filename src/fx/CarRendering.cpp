#include "fx/CarRendering.h"

void CarRendering::OnVisualSection() { Unbuilt("CarRendering::OnVisualSection"); }

void CarRendering::AddSiren() { Unbuilt("CarRendering::AddSiren"); }

void CarRendering::MakeRainyWheels() { Unbuilt("CarRendering::MakeRainyWheels"); }

void CarRendering::RefreshWheelsRainy(bool) { Unbuilt("CarRendering::RefreshWheelsRainy"); }

void CarRendering::StartCoverEffect(CoverType) { Unbuilt("CarRendering::StartCoverEffect"); }

void CarRendering::EndCoverEffect() { Unbuilt("CarRendering::EndCoverEffect"); }

void CarRendering::SetAlpha(std::string_view, float) { Unbuilt("CarRendering::SetAlpha"); }

void CarRendering::SetFloat(std::string_view, float) { Unbuilt("CarRendering::SetFloat"); }

#pragma once
// Binds the scene's one ButtonSoundPlayer as the single instance handed out.
#include "engine/DiContainer.h"
#include "shell/ButtonSoundPlayer.h"

namespace shell {

class ButtonSoundPlayerInstaller final : public engine::Installer {
public:
    void InstallBindings() override { Container().BindFromHierarchy<ButtonSoundPlayer>(); }
};

}  // namespace shell

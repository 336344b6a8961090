#pragma once
// Scene installers: each binds one scene component as the single instance handed out.
#include "app/PageAnimator.h"
#include "app/PageOpener.h"
#include "app/PageProvider.h"
#include "engine/DiContainer.h"

namespace app {

class PageProviderInstaller final : public engine::Installer {
public:
    void InstallBindings() override { Container().BindFromHierarchy<PageProvider>(); }
};

class PageAnimatorInstaller final : public engine::Installer {
public:
    void InstallBindings() override { Container().BindFromHierarchy<PageAnimator>(); }
};

class PageOpenerInstaller final : public engine::Installer {
public:
    void InstallBindings() override { Container().BindFromHierarchy<PageOpener>(); }
};

}  // namespace app

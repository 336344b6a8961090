/*
 * Checks how components get their dependencies from the container. An installer placed in the
 * scene binds a service, and the client resolves it in Construct and notes in Awake whether it was
 * there. The tests build client and service with the scene, compare a template instantiated
 * through the container with a plain instance of it, and resolve a type that nothing has bound.
 */
#include <gtest/gtest.h>

#include "engine/DiContainer.h"
#include "engine/Scene.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;

namespace {

class Service : public Component {};

class ServiceInstaller : public Installer {
public:
    void InstallBindings() override { Container().BindFromHierarchy<Service>(); }
};

// Records whether its injected field was there when its creation step ran.
class Client : public Component {
public:
    void Construct(DiContainer& c) override {
        service = &c.Resolve<Service>();
        container = &c.Resolve<DiContainer>();
    }
    // Construct has to run before this for the flag to become true; a client the container never
    // touched keeps a null service and records false.
    void Awake() override { hadServiceInAwake = service != nullptr; }
    Service* service = nullptr;
    DiContainer* container = nullptr;
    bool hadServiceInAwake = false;
};

// The client sits on a child, so the test also shows that injection reaches below the root of the
// new instance.
Template ClientTemplate() {
    return {"ClientPage", [](SceneObject& root) { root.AddChild("inner").AddComponent<Client>(); }};
}

}  // namespace

TEST(DiContainer, SceneComponentsAreInjectedBeforeTheirCreationStep) {
    Harness h([](Scene& s, DiContainer&) {
        auto& services = s.CreateRoot("services");
        services.SetActive(false);  // found although inactive
        services.AddComponent<Service>();
        s.CreateRoot("installers").AddComponent<ServiceInstaller>();
        s.CreateRoot("client").AddComponent<Client>();
    });
    auto* client = h.scene().Find("client")->GetComponent<Client>();
    EXPECT_TRUE(client->hadServiceInAwake);
    // The service's object is inactive, so the lookup has to ask for inactive objects as well.
    EXPECT_EQ(client->service, h.scene().FindComponent<Service>(IncludeInactive::Yes));
    EXPECT_EQ(client->container, &h.container());
}

TEST(DiContainer, TemplatesThroughTheContainerAreInjectedPlainCopiesAreNot) {
    Harness h([](Scene& s, DiContainer&) {
        s.CreateRoot("services").AddComponent<Service>();
        s.CreateRoot("installers").AddComponent<ServiceInstaller>();
        s.CreateRoot("holder");
    });
    SceneObject& holder = *h.scene().Find("holder");
    SceneObject& injected = h.container().Instantiate(ClientTemplate(), holder);
    SceneObject& plain = Instantiate(ClientTemplate(), holder);
    EXPECT_EQ(holder.childCount(), 2u);
    EXPECT_EQ(&holder.child(1), &plain) << "each instance is the last child";
    EXPECT_TRUE(injected.Find("inner")->GetComponent<Client>()->hadServiceInAwake);
    EXPECT_FALSE(plain.Find("inner")->GetComponent<Client>()->hadServiceInAwake);
    EXPECT_EQ(plain.Find("inner")->GetComponent<Client>()->service, nullptr);
}

TEST(DiContainer, MissingBindingNamesTheType) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("o"); });
    try {
        h.container().Resolve<Service>();
        // Reached only when Resolve returns, which would mean that a missing binding went
        // unnoticed.
        FAIL();
    } catch (const KeyNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("Service"), std::string::npos);
    }
}

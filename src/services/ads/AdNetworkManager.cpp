/*
 * Routes the game's advertisement calls to slot objects held in three maps keyed by slot type.
 * Init fills the maps, configures the network and only then initialises it. The network reports
 * back on its worker thread, and AdManager::AddTest carries that report to the frame loop, where
 * LoadAll starts the first loads. Before Init the maps are empty, so state queries answer NONE and
 * show calls do nothing.
 */
#include "services/ads/AdNetworkManager.h"

#include "engine/core/Random.h"
#include "services/ads/AdManager.h"
#include "services/ads/network/AdScreen.h"
#include "services/ads/network/Network.h"

namespace {

// Null for a type without a slot. The map keeps ownership, so the pointer is only good until the
// map is cleared. Indexing with [] instead would insert a null entry, which LoadAll would then
// dereference.
template <class Map, class Key>
auto* Find(Map& map, Key key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

// A slot type without a slot answers NONE and ignores the call.
template <class Map, class Key, class State>
State StateOf(Map& map, Key key, State none)
{
    auto* slot = Find(map, key);
    return slot ? slot->GetState() : none;
}

template <class Map, class Key>
void ShowIn(Map& map, Key key)
{
    if (auto* slot = Find(map, key))
        slot->Show();
}

template <class Map, class Key, class Listener>
Engine::EventHandle AddListener(Map& map, Key key, Listener listener)
{
    // Without a slot the listener is discarded and the handle is 0.
    auto* slot = Find(map, key);
    return slot ? slot->AddChangeState(std::move(listener)) : 0;
}

template <class Map, class Key>
void RemoveListener(Map& map, Key key, Engine::EventHandle listener)
{
    if (auto* slot = Find(map, key))
        slot->RemoveChangeState(listener);
}

} // namespace

AdNetworkManager::AdNetworkManager() : AdNetworkManager(AdsSetting::Load()) {}

AdNetworkManager::AdNetworkManager(AdsSetting setting) : m_setting(std::move(setting)) {}

// The maps are cleared by hand because members are destroyed in reverse order of declaration: left
// alone, the callbacks would go before the slots that refer to them.
AdNetworkManager::~AdNetworkManager()
{
    m_life.reset();
    // The slots go first: their handlers reach the callbacks held here.
    m_dicReward.clear();
    m_dicInterstitial.clear();
    m_dicBanner.clear();
}

std::string AdNetworkManager::UnitId(const AdsIds& ids, std::string_view testUnit) const
{
    return m_setting.IsTestAds ? std::string(testUnit) : ids.GetID();
}

void AdNetworkManager::Init(WaitForAction waitForAction, Action onInitComplete, Action onOpenInterstitial,
    Action onCloseInterstitial, Action onOpenReward, Action onCloseReward, Action onCompleteReward)
{
    m_waitForAction = std::move(waitForAction);
    m_onInitComplete = std::move(onInitComplete);
    m_onOpenInterstitial = std::move(onOpenInterstitial);
    m_onCloseInterstitial = std::move(onCloseInterstitial);
    m_onOpenReward = std::move(onOpenReward);
    m_onCloseReward = std::move(onCloseReward);
    m_onCompleteReward = std::move(onCompleteReward);

    const bool android = IsAndroidPlatform();
    const bool log = m_setting.IsEnableLog;
    // The handlers reach the manager through its members, read when they run.
    auto call = [](const Action& action) {
        // Keeps a reference, not a copy, so the argument must be a member of this object; a local
        // or a temporary would dangle once Init returns.
        return [&action] {
            if (action)
                action();
        };
    };

    auto banner = std::make_unique<AdNetworkBanner>();
    // Banner and interstitial use only the first configured unit, so each list needs at least one
    // entry, as the defaults have.
    banner->Init(BANNER_TYPE::NORMAL, UnitId(m_setting.bannerID[0], LocalAds::TestUnits::Banner(android)), log);
    m_dicBanner[BANNER_TYPE::NORMAL] = std::move(banner);

    auto interstitial = std::make_unique<AdNetworkInterstitial>();
    interstitial->Init(INTERSTITIAL_TYPE::NORMAL,
        UnitId(m_setting.interstitialID[0], LocalAds::TestUnits::Interstitial(android)), call(m_onOpenInterstitial),
        call(m_onCloseInterstitial), log);
    m_dicInterstitial[INTERSTITIAL_TYPE::NORMAL] = std::move(interstitial);

    // The index becomes the key: three units give keys 0, 1 and 2, although the enum names only 0
    // and 1. The slots share the same three callbacks, so a callback does not tell which slot it
    // came from.
    for (std::size_t i = 0; i < m_setting.rewardID.size(); ++i) {
        const auto type = static_cast<REWARD_AD_TYPE>(i);
        auto reward = std::make_unique<AdNetworkReward>();
        reward->Init(type, UnitId(m_setting.rewardID[i], LocalAds::TestUnits::Rewarded(android)), call(m_onOpenReward),
            call(m_onCloseReward), call(m_onCompleteReward), log);
        m_dicReward[type] = std::move(reward);
    }

    LocalAds::Network& network = LocalAds::Network::Get();
    network.Configure(m_setting.network);
    // Fills follow the game's seed, so a seeded run sees the same advertisements.
    network.Seed(Engine::Random::NextBits());
    LocalAds::RequestConfiguration configuration;
    if (!m_setting.testDeviceID.empty())
        configuration.testDeviceIds.push_back(m_setting.testDeviceID);
    network.SetRequestConfiguration(configuration);
    network.SetiOSAppPauseOnBackground(true);
    LocalAds::AdScreen::Instance();
    // The token is held weakly, since a shared copy would keep it alive after the destructor
    // resets it. It is tested again on the frame loop because the manager may be destroyed between
    // the post and the frame that runs it.
    network.Initialize([this, life = std::weak_ptr<int>(m_life)] {
        // The network's worker thread: hand the loads to the frame loop.
        if (life.expired())
            return;
        AdManager::AddTest([this, life] {
            if (!life.expired())
                LoadAll();
        });
    });
}

void AdNetworkManager::LoadAll()
{
    for (auto& [type, banner] : m_dicBanner)
        banner->Load();
    for (auto& [type, interstitial] : m_dicInterstitial)
        interstitial->Load();
    for (auto& [type, reward] : m_dicReward)
        reward->Load();
    // Runs once the loads are started, not finished; results arrive later through the slots'
    // states.
    if (m_onInitComplete)
        m_onInitComplete();
}

// Touches the banners only. The full-screen slots release themselves when the destructor clears
// their maps.
void AdNetworkManager::Release()
{
    for (auto& [type, banner] : m_dicBanner)
        banner->Release();
}

void AdNetworkManager::ShowBanner(BANNER_TYPE type)
{
    if (auto* banner = Find(m_dicBanner, type))
        banner->Show();
}

void AdNetworkManager::HideBanner(BANNER_TYPE type)
{
    if (auto* banner = Find(m_dicBanner, type))
        banner->Hide();
}

BANNER_STATE AdNetworkManager::GetBannerState(BANNER_TYPE type) { return StateOf(m_dicBanner, type, BANNER_STATE::NONE); }

// The state is not checked here. A show that the SDK reports as failed turns the slot LOAD_FAIL
// and then runs the close callback, without an open one.
void AdNetworkManager::ShowInterstitial(INTERSTITIAL_TYPE type) { ShowIn(m_dicInterstitial, type); }

Engine::EventHandle AdNetworkManager::AddChangeInterstitialState(INTERSTITIAL_TYPE type, InterstitialStateListener listener)
{
    return AddListener(m_dicInterstitial, type, std::move(listener));
}

void AdNetworkManager::RemoveChangeInterstitialState(INTERSTITIAL_TYPE type, Engine::EventHandle listener)
{
    RemoveListener(m_dicInterstitial, type, listener);
}

INTERSTITIAL_STATE AdNetworkManager::GetInterstitialState(INTERSTITIAL_TYPE type)
{
    return StateOf(m_dicInterstitial, type, INTERSTITIAL_STATE::NONE);
}

void AdNetworkManager::ShowReward(REWARD_AD_TYPE type) { ShowIn(m_dicReward, type); }

Engine::EventHandle AdNetworkManager::AddChangeRewardState(REWARD_AD_TYPE type, RewardStateListener listener)
{
    return AddListener(m_dicReward, type, std::move(listener));
}

void AdNetworkManager::RemoveChangeRewardState(REWARD_AD_TYPE type, Engine::EventHandle listener)
{
    RemoveListener(m_dicReward, type, listener);
}

REWARD_AD_STATE AdNetworkManager::GetRewardState(REWARD_AD_TYPE type) { return StateOf(m_dicReward, type, REWARD_AD_STATE::NONE); }

bool AdNetworkManager::HandleBackKey()
{
    LocalAds::AdScreen& screen = LocalAds::AdScreen::Instance();
    if (!screen.GetCurrent())
        return false;
    if (screen.IsCloseEnabled())
        screen.OnClickClose();
    // Also true while closing is not yet allowed: the advertisement stays up and the key is still
    // used up, so the game does not act on it.
    return true;
}

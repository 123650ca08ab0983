"""A season's start sequence as a player walks it: the game modes bar's Season, its set-up and the
start question's Yes open the job offers, which show the offered team (its record) and its best
players (the screen drew black); Return takes the job and opens the league site hub, which shows
its news (its texts stood scattered over a black screen); back on the hub opens the franchise
bar with worded entries (back did nothing), and its first entry opens the site's own bar."""
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect

WHOLE = (0, 0, 1280, 720)


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    hoop_e2e.to_mode_start(game, d, 1, "GameModeMenu_Season")
    game.wait_status(30, screen="JobOffersMenu")
    game.wait_frames(30, 90)
    jobs = d.screenshot("job-offers")
    middle = hoop_e2e.spread(hoop_e2e.crop(jobs, s.path("job-offers-middle.png"), (256, 108, 768, 504)))
    record, record_verdict = hoop_e2e.reads(s, jobs, "job-record", WHOLE, "Record")
    d.key("Return")
    game.wait_status(30, screen="FranchiseMenu_HPLdotcom")
    game.wait_frames(30, 90)
    hub = d.screenshot("hub")
    news, news_verdict = hoop_e2e.reads(s, hub, "hub-news", (0, 0, 660, 300), "League News")
    d.key("Escape")
    bar = game.wait_for(15, lambda st: st.get("screen") != "FranchiseMenu_HPLdotcom", "the hub left")["screen"]
    game.wait_frames(10, 30)
    bar_picture = d.screenshot("franchise-bar")
    label, label_verdict = hoop_e2e.reads(s, bar_picture, "bar-label", (0, 380, 660, 60), "Main Menu")
    d.key("Return")
    site = game.wait_for(15, lambda st: st.get("screen") != bar, "the bar's first entry")["screen"]
    game.wait_frames(10, 30)
    d.screenshot("site-bar")
    hoop_e2e.log("job offers' middle spread %.3f" % middle)
    expect(middle > 0.04, "the job offers draw their panel (spread %.3f in the middle)" % middle)
    expect(record, "the job offers show the offered team's record: " + record_verdict)
    expect(news, "the hub shows its news heading: " + news_verdict)
    expect(bar in ("FranchiseMenu_SlideOnNav", "FranchiseMenu_SlideOnNavSimple"), "back on the hub opens the franchise bar (%s)" % bar)
    expect(label, "the franchise bar's entries are worded: " + label_verdict)
    expect(site == "FranchiseMenu_HPLDotComSlideOnNav", "the franchise bar's first entry opens the site's bar (%s)" % site)


hoop_e2e.main(check)

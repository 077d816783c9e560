// The briefing text of each mission, typed out letter by letter on the briefing panel.
// The pieces are kept as they were written, blanks and spelling included.
#include <array>
#include <string>

#include "campaign/Campaign.h"

namespace bastiron {

namespace {

// Holds one string per mission in playing order and hands them out by zero-based index through
// BriefingText, so position alone ties a text to its mission: element 0 is Mission 1 and element
// 20 is Mission 21. Adjacent literals join with nothing between them, so "to " "23" " missiles"
// becomes "to 23 missiles", and a blank or "\r\n" appears only where a piece contains it. The
// comma after a mission's last piece is what ends its element. Dropping one would merge two
// missions, shift all later ones down by one and leave the last element empty, and it would still
// compile.
const std::array<std::string, 21> kBriefTexts = {
    // Mission 1
    "Welcome Commander, This is a training mission. To skip briefing missions in the future, press THE ANY KEY "
    "\r\n"
    "You MUST conserve missiles because there will be no reinforcements to help you. You can trigger a "
    "huge chain reaction with just one missile. The engineers always fill your missile banks to "
    "23"
    " missiles. DO NOT waste them. "
    "You will recieve no points in these training missions (mission 1, 2, 3)"
    "These drone missiles are just to help you get use to the controls, they should pose no threat. However, we cannot "
    "disarm them once they are released ",
    // Mission 2
    "You are using Standard Surface to Air Missiles, and the Structures that are going to launch them are SAM sites. "
    "\r\n"
    "Mouse control Clipping Initialized.... You will only be able to fire in the Firing Range, remember there is a "
    "height limit You cannot fire lower than the minimum height. "
    "\r\n"
    "... Somethings wrong... the weather patterns have changed.... ",
    // Mission 3
    "We are detecting massive weather anomalies....  "
    "\r\n"
    "The drones are faster.  "
    "In real combat, the enemy may even use different paint for ICBMs shell to camoflage with the background. ",
    // Mission 4
    "We have detected a huge nuclear explosion.... "
    "The enemy is lauching all their ICBMs. "
    "Our allies are helping us by teleporting crates can only be obtained by hitting them right in the middle, "
    "This is so that it will not be that easy for you to get, They will only stay on screen for a short while before "
    "enemy Hackers take them down again. "
    "When you have enough points, you will be awarded with a new city "
    "... the enemy has implimented split ICBMs, any of them can split randomly",
    // Mission 5
    "We have spotted fighters coming this way. Take them out as soon a possible because the longer they are alive, the "
    "more missiles they will fire "
    "\r\n"
    "Remeber, you must hit the Nose-Cone (Cockpit) of the plane, otherwise the armour will still hold the plane "
    "together "
    "If the plane can be killed by hitting anywhere, it would be too easy ",
    // Mission 6
    "The enemy has released another Nuke. "
    "Bombers have been detected. Be careful, the bombs they release are crazy bombs, their paths are unpredictable. "
    "You are getting reinforcements, 5 more missiles will be added to your SAM site for every create destroyed. "
    "the missiles will be added to the LAST MISSILE LAUNCHER BANK FIRED. ",
    // Mission 7
    "Hackers are in, do not hit the skull bonuses. if you do, you will give direct cleartext connection to hackers and "
    "you will loose 1000 points, Our hackers will try to take them down as soon as possible ",
    // Mission 8
    "There are now Civilian Planes on the battlefield, Why the heck are they here?! DO NOT SHOOT THEM, if you do, you "
    "will lose credibility "
    "If a chain reaction killed the plane and not directly your missile, you will still lose those 1000 points, think "
    "before you shoot ",
    // Mission 9
    "The Nuke has finished expanding, However, OUR PLANET HAVE BROKEN ITS ORIGINAL COURSE, more info later "
    "\r\n"
    "+10 bonuses are available as well as others... ",
    // Mission 10
    "We have calculated that the Earth was taken off course by the massive nuke. The good news is that we are not "
    "heading towards the sun "
    "The bad news is that we have no clue what other planets we are going to hit. "
    "But we do have some good news. We have upgraded your SAM sites, now each sam site will hold "
    "27"
    " sams at the start of the mission",
    // Mission 11
    "Take a good look at the view commander. That's our neighbouring planet, you are not going to see it again. "
    "\r\n"
    "The allied have made a breakthrough in technology! Instantaneous Missiles are available! "
    "They do not have travel times, they will explode as soon as you give the command because of their astonashing "
    "speed "
    "If you get that powerup and lose that SAM site, you will not get it back in the next level, our Engineers cannot "
    "replace the powerup. ",
    // Mission 12
    "We are entering a Worm hole, we do not know where it leads to, hopefully the worm hole is big enough to carry the "
    "whole planet "
    "These stupid enemies, They do not have another Nuke to correct our planets course and they just keep sending "
    "their bombers, take them out. ",
    // Mission 13
    "We have survived through the worm hole, and entering a new galaxy. "
    "\r\n"
    "+5 +5 +5 crates are available, this will add 5 extra missiles to each SAM site, Geez, how the heck do they fix 15 "
    "missiles in one crate... ",
    // Mission 14
    "Our first Nebula, isn't that nice, now get back to work! "
    "More bombers, these ones have better speed and more payload... ",
    // Mission 15
    "In order to couter the increase of ICBMs and planes, our allies have developed a machine to "
    "create 2 missiles out of one, don't ask me how they work, they just do! These are great powerups, don't lose them "
    "be careful using them, tests have shown that sometimes enemy missiles can slip passed the middle crack ",
    // Mission 16
    "We have detected extremely fast bombers and fighters coming your way. "
    "... One of them do not seem to be of human technology ",
    // Mission 17
    "+500 points are available, We need more resources for the cities commander, Grab those crates as soon as possible "
    "These places are getting stranger and stranger. We are figuring out a way to stop the earth's movement. ",
    // Mission 18
    "Concord spotted, don't shoot them either! ",
    // Mission 19
    "Somethings wrong, it's so quiet... there doesn't seem to be anything new... have they given up trying to take "
    "over the world? ",
    // Mission 20
    "We saw some of the stealth bombers explode. Be alert, stealth units can only be seen physically. AI cannot detect "
    "it and cannot warn you ",
    // Mission 21
    "We have found a new system of planets that are inhabitable, We are going to jump off to the other planets and "
    "establish a new coloney there. "
    "This is the last mission, IT IS impossible for you to win this round, They are throwing everything at you, if you "
    "do win, you're cheating! "
    "if you do win and did not cheat, you will get a huge reward...10000 points!!)",
};

}  // namespace

// Looks a mission's text up by zero-based level, so a caller counting missions from 1 has to
// subtract one first. The result is a reference to a string with static storage, not a copy: it
// stays valid after the call, and the caller neither owns nor frees it. The table is an ordinary
// namespace-scope object holding std::string elements, so initializers of static objects in other
// source files should not call this, because the order of initialization between source files is
// not fixed.
const std::string& BriefingText(int levelNum) {
  // Static because the function returns a reference: a local or temporary empty string would be
  // destroyed on return and leave the caller with a dangling reference. All out-of-range calls
  // share this one object, and being const it cannot be altered through the result.
  static const std::string kNone;
  // Levels outside the table give an empty text instead of an error, so a caller can ask without
  // knowing how many missions have one. With 21 entries, -1 and 21 both take this branch, while 0
  // and 20 are the first and last levels that pass. The size is cast to int so that both sides of
  // the comparison are signed. The bound follows the array's declared size, so adding a mission
  // means raising that number too.
  if (levelNum < 0 || levelNum >= static_cast<int>(kBriefTexts.size())) return kNone;
  // The index operator of std::array is not required to check bounds, so this relies on the test
  // above. The cast to an unsigned type must also come after that test, since -1 would turn into a
  // huge index. For example, level 9 selects the tenth element, the Mission 10 text.
  return kBriefTexts[static_cast<std::size_t>(levelNum)];
}

}  // namespace bastiron

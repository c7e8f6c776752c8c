#pragma once
// The kinds of completion the social score server client delivers: the
// three loads, the friends' pictures and the strangers' pictures.
enum CheckType : int {
    CHECK_TYPE_DATA = 0,
    CHECK_TYPE_SCORES = 1,
    CHECK_TYPE_RANK = 2,
    CHECK_TYPE_PICS = 3,
    CHECK_TYPE_STRANGER_PICS = 4,
};

// The UI toolkit in one include.
#pragma once

#include "ui/Tween.h"
#include "ui/UIAnchor.h"
#include "ui/UIAtlas.h"
#include "ui/UIButton.h"
#include "ui/UIEvents.h"
#include "ui/UIGrid.h"
#include "ui/UILabel.h"
#include "ui/UIModule.h"
#include "ui/UIProgressBar.h"
#include "ui/UIRoot.h"
#include "ui/UIScrollView.h"
#include "ui/UISprite.h"
#include "ui/UIWidget.h"

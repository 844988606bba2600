-- Stock balance per shop and item over a period: opening stock before the first day, what came in and went
-- out during the period, and the closing stock, in quantity and at batch cost. Parameters: :strFromDate,
-- :strToDate (yyyymmdd), :intActive (1 = active items only), :strType (Q: the sheet's
-- Opening/Received/Issued/Closing columns in quantities, else in values), :intShopID (0 = every shop).
-- The opening stock is the month-end next to the first day (one row of the month-end table, which the
-- movement triggers keep in quantity and at the movements' batch costs): the end of the month before it
-- plus that month's movements before the first day, or, from the 16th on, the end of its own month less
-- that month's movements from the first day on. The closing stock is the opening plus what moved during
-- the period. So only the period and at most half a month besides are read, through the date index,
-- however long the history. The shops and items are those that ever moved (the bin stock table holds one
-- row per bin of each); one is listed when it moved on or before the last day: a month-end before the
-- last day's month, or a movement of that month up to the day.
WITH d(first, last, MonthStart) AS (
    SELECT substr(:strFromDate, 1, 4) || '-' || substr(:strFromDate, 5, 2) || '-' || substr(:strFromDate, 7, 2),
           substr(:strToDate, 1, 4) || '-' || substr(:strToDate, 5, 2) || '-' || substr(:strToDate, 7, 2),
           substr(:strFromDate, 1, 4) || '-' || substr(:strFromDate, 5, 2) || '-01'
),
b(first, last, MonthStart, NextStart) AS (
    SELECT first, last, MonthStart, date(MonthStart, '+1 month') FROM d
),
period(first, last, Late, BaseBefore, Lo, MonthEnd, UpTo, ToMonth, ToMonthStart) AS (
    SELECT first, last, Late, CASE WHEN Late = 1 THEN substr(NextStart, 1, 7) ELSE substr(first, 1, 7) END,
           CASE WHEN Late = 1 THEN first ELSE MonthStart END, MonthEnd,
           CASE WHEN last > first AND (Late = 0 OR last > MonthEnd) THEN last WHEN Late = 1 THEN MonthEnd ELSE first END,
           substr(last, 1, 7), substr(last, 1, 7) || '-01'
    FROM (SELECT first, last, MonthStart, NextStart, date(NextStart, '-1 day') AS MonthEnd,
                 CASE WHEN CAST(substr(first, 9, 2) AS INTEGER) > 15 THEN 1 ELSE 0 END AS Late
          FROM b) x
),
cards AS (
    SELECT DISTINCT b.ShopID, b.ItemID
    FROM MOsShopBinStock b
    WHERE coalesce(CAST(:intShopID AS INTEGER), 0) <= 0 OR b.ShopID = CAST(:intShopID AS INTEGER)
),
since AS (
    SELECT m.ShopID, m.ItemID,
           sum(CASE WHEN p.Late = 0 AND m.MovementDate < p.first THEN m.QtyIn - m.QtyOut
                    WHEN p.Late = 1 AND m.MovementDate >= p.first AND m.MovementDate <= p.MonthEnd
                    THEN m.QtyOut - m.QtyIn ELSE 0 END) AS BeforeQty,
           sum(CASE WHEN p.Late = 0 AND m.MovementDate < p.first THEN (m.QtyIn - m.QtyOut) * m.UnitCost
                    WHEN p.Late = 1 AND m.MovementDate >= p.first AND m.MovementDate <= p.MonthEnd
                    THEN (m.QtyOut - m.QtyIn) * m.UnitCost ELSE 0 END) AS BeforeValue,
           sum(CASE WHEN m.MovementDate >= p.first AND m.MovementDate <= p.last THEN m.QtyIn ELSE 0 END) AS QtyIn,
           sum(CASE WHEN m.MovementDate >= p.first AND m.MovementDate <= p.last THEN m.QtyIn * m.UnitCost ELSE 0 END)
               AS ValueIn,
           sum(CASE WHEN m.MovementDate >= p.first AND m.MovementDate <= p.last THEN m.QtyOut ELSE 0 END) AS QtyOut,
           sum(CASE WHEN m.MovementDate >= p.first AND m.MovementDate <= p.last THEN m.QtyOut * m.UnitCost ELSE 0 END)
               AS ValueOut
    FROM period p CROSS JOIN aStockMovement m
    WHERE m.MovementDate >= p.Lo AND m.MovementDate <= p.UpTo
      AND CASE WHEN m.ShopID IS NULL THEN 0
               WHEN coalesce(CAST(:intShopID AS INTEGER), 0) <= 0 OR m.ShopID = CAST(:intShopID AS INTEGER) THEN 1
               ELSE 0 END = 1
    GROUP BY m.ShopID, m.ItemID
),
moves AS (
    SELECT c.ShopID, c.ItemID,
           coalesce((SELECT e.Stock FROM MOStockMonthEnd e
                     WHERE e.ItemID = c.ItemID AND e.Kind = 'S' AND e.PlaceID = c.ShopID
                       AND e.Month < p.BaseBefore
                     ORDER BY e.Month DESC LIMIT 1), 0) + coalesce(s.BeforeQty, 0) AS OpeningQty,
           coalesce((SELECT e.Value FROM MOStockMonthEnd e
                     WHERE e.ItemID = c.ItemID AND e.Kind = 'S' AND e.PlaceID = c.ShopID
                       AND e.Month < p.BaseBefore
                     ORDER BY e.Month DESC LIMIT 1), 0) + coalesce(s.BeforeValue, 0) AS OpeningValue,
           coalesce(s.QtyIn, 0) AS QtyIn, coalesce(s.ValueIn, 0) AS ValueIn,
           coalesce(s.QtyOut, 0) AS QtyOut, coalesce(s.ValueOut, 0) AS ValueOut
    FROM period p CROSS JOIN cards c
    LEFT JOIN since s ON s.ShopID = c.ShopID AND s.ItemID = c.ItemID
    WHERE CASE WHEN EXISTS (SELECT 1 FROM MOStockMonthEnd f
                            WHERE f.ItemID = c.ItemID AND f.Kind = 'S' AND f.PlaceID = c.ShopID AND f.Month < p.ToMonth)
               THEN 1
               WHEN EXISTS (SELECT 1 FROM aStockMovement x
                            WHERE x.ShopID = c.ShopID AND x.ItemID = c.ItemID
                              AND x.MovementDate >= p.ToMonthStart AND x.MovementDate <= p.last)
               THEN 1 ELSE 0 END = 1
)
SELECT mv.ShopID, l.ShopName, mv.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID,
       mv.OpeningQty, mv.OpeningValue, mv.QtyIn, mv.ValueIn, mv.QtyOut, mv.ValueOut,
       mv.OpeningQty + mv.QtyIn - mv.QtyOut AS ClosingQty,
       mv.OpeningValue + mv.ValueIn - mv.ValueOut AS ClosingValue,
       CASE WHEN upper(coalesce(:strType, 'V')) = 'Q' THEN mv.OpeningQty ELSE mv.OpeningValue END AS Opening,
       CASE WHEN upper(coalesce(:strType, 'V')) = 'Q' THEN mv.QtyIn ELSE mv.ValueIn END AS Received,
       CASE WHEN upper(coalesce(:strType, 'V')) = 'Q' THEN mv.QtyOut ELSE mv.ValueOut END AS Issued,
       CASE WHEN upper(coalesce(:strType, 'V')) = 'Q' THEN mv.OpeningQty + mv.QtyIn - mv.QtyOut
            ELSE mv.OpeningValue + mv.ValueIn - mv.ValueOut END AS Closing
FROM moves mv
JOIN aShops l ON l.ShopID = mv.ShopID
JOIN aItem i ON i.ItemID = mv.ItemID
WHERE coalesce(CAST(:intActive AS INTEGER), 0) = 0 OR i.Active = 1
ORDER BY l.ShopName, i.ItemCode

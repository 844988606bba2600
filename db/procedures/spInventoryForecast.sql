-- Items whose stock runs out within a duration from the forecast date: stock as on the date at the
-- department's shops and godowns (every location when no department is given), the average daily sales of
-- the 90 days before the date, the days that stock covers and the day it runs out, and what the duration
-- still needs. Parameters: :intDuration, :bitDurationInDays (0: months, 1: days), :strDepartmentId (empty:
-- all), :strCategoryId (ids joined by ","; empty: all), :strForecastFrom (yyyymmdd).
-- Only the items sold in the 90 days can run out, so the sales are read first through the date index and
-- the stock as on the date only for those items, from the month-end next to the date (of the item over every
-- location, or at each location of the department; month-end tables the movement triggers keep): up to the
-- 15th, the end of the month before plus what moved in the date's month up to the date; from the 16th on,
-- the end of the date's own month less what moved after the date in that month.
WITH asOn(day, horizon, late, baseBefore, monthStart, nextStart) AS (
    SELECT d, CASE WHEN :bitDurationInDays = 0
                   THEN julianday(date(d, '+' || :intDuration || ' months')) - julianday(d)
                   ELSE :intDuration END,
           late, CASE WHEN late = 1 THEN substr(nextStart, 1, 7) ELSE substr(d, 1, 7) END, monthStart, nextStart
    FROM (SELECT d, substr(d, 1, 7) || '-01' AS monthStart, date(substr(d, 1, 7) || '-01', '+1 month') AS nextStart,
                 CASE WHEN CAST(substr(d, 9, 2) AS INTEGER) > 15 THEN 1 ELSE 0 END AS late
          FROM (SELECT substr(:strForecastFrom, 1, 4) || '-' || substr(:strForecastFrom, 5, 2) || '-'
                       || substr(:strForecastFrom, 7, 2) AS d) AS given) AS day
),
sold AS (
    SELECT m.ItemID, sum(m.QtyOut - 0) / 90.0 AS AvgDailySales
    FROM asOn CROSS JOIN aStockMovement m
    WHERE m.MovementType = 'SAL' AND m.MovementDate <= asOn.day AND m.MovementDate > date(asOn.day, '-90 days')
      AND (cast(ifnull(:strDepartmentId, '') AS TEXT) IN ('', '0')
           OR m.ShopID IN (SELECT ShopID FROM aShops WHERE DepartmentID = cast(nullif(:strDepartmentId, '') AS INTEGER))
           OR m.GodownID IN (SELECT GodownID FROM aGodown
                             WHERE DepartmentID = cast(nullif(:strDepartmentId, '') AS INTEGER)))
    GROUP BY m.ItemID
),
places(Kind, PlaceID) AS (
    SELECT 'S', ShopID FROM aShops
    WHERE cast(ifnull(:strDepartmentId, '') AS TEXT) IN ('', '0') OR DepartmentID = cast(nullif(:strDepartmentId, '') AS INTEGER)
    UNION ALL
    SELECT 'G', GodownID FROM aGodown
    WHERE cast(ifnull(:strDepartmentId, '') AS TEXT) IN ('', '0') OR DepartmentID = cast(nullif(:strDepartmentId, '') AS INTEGER)
),
position AS (
    SELECT sold.ItemID, sold.AvgDailySales,
           CASE WHEN cast(ifnull(:strDepartmentId, '') AS TEXT) IN ('', '0')
                THEN coalesce((SELECT e.Stock FROM MOItemMonthEnd e
                               WHERE e.ItemID = sold.ItemID
                                 AND e.Month < asOn.baseBefore
                               ORDER BY e.Month DESC LIMIT 1), 0)
                ELSE coalesce((SELECT sum((SELECT e.Stock FROM MOStockMonthEnd e
                                           WHERE e.ItemID = sold.ItemID AND e.Kind = p.Kind
                                             AND e.PlaceID = p.PlaceID
                                             AND e.Month < asOn.baseBefore
                                           ORDER BY e.Month DESC LIMIT 1))
                     FROM places p), 0) END
           + coalesce((SELECT sum(CASE WHEN asOn.late = 1 THEN m.QtyOut - m.QtyIn ELSE m.QtyIn - m.QtyOut END)
                       FROM aStockMovement m
                       WHERE m.ItemID = sold.ItemID
                         AND ((asOn.late = 0 AND m.MovementDate >= asOn.monthStart AND m.MovementDate <= asOn.day)
                              OR (asOn.late = 1 AND m.MovementDate > asOn.day AND m.MovementDate < asOn.nextStart))
                         AND (cast(ifnull(:strDepartmentId, '') AS TEXT) IN ('', '0')
                              OR m.ShopID IN (SELECT ShopID FROM aShops
                                              WHERE DepartmentID = cast(nullif(:strDepartmentId, '') AS INTEGER))
                              OR m.GodownID IN (SELECT GodownID FROM aGodown
                                                WHERE DepartmentID = cast(nullif(:strDepartmentId, '') AS INTEGER)))), 0)
               AS Stock
    FROM sold CROSS JOIN asOn
    GROUP BY sold.ItemID, sold.AvgDailySales, asOn.day, asOn.late, asOn.baseBefore, asOn.monthStart, asOn.nextStart
    -- one row per item: the stock is worked out once
)
SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription,
       p.Stock, p.AvgDailySales, max(p.Stock, 0) / p.AvgDailySales AS DaysOfCover,
       date(asOn.day, '+' || cast(max(p.Stock, 0) / p.AvgDailySales AS INTEGER) || ' days') AS StockOutDate,
       asOn.horizon * p.AvgDailySales - max(p.Stock, 0) AS QtyRequired
FROM position p CROSS JOIN asOn
JOIN aItem i ON i.ItemID = p.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
WHERE i.Active = 1 AND p.AvgDailySales > 0 AND max(p.Stock, 0) / p.AvgDailySales < asOn.horizon
  AND (ifnull(:strCategoryId, '') = '' OR ',' || :strCategoryId || ',' LIKE '%,' || i.ItemCategoryID || ',%')

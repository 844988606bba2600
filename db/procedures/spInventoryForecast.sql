-- Items whose stock runs out within a duration from the forecast date: stock as on the date at the
-- department's shops and godowns (every location when no department is given), the average daily sales of
-- the 90 days before the date, the days that stock covers and the day it runs out, and what the duration
-- still needs. Parameters: :intDuration, :bitDurationInDays (0: months, 1: days), :strDepartmentId (empty:
-- all), :strCategoryId (ids joined by ","; empty: all), :strForecastFrom (yyyymmdd).
-- Only the items sold in the 90 days can run out, so the sales are read first through the date index and
-- the stock as on the date only for those items: the month-end stock before the date's month (of the item
-- over every location, or at each location of the department; month-end tables the movement triggers keep)
-- plus what moved there in that month up to the date.
WITH asOn(day, horizon) AS (
    SELECT d, CASE WHEN :bitDurationInDays = 0
                   THEN julianday(date(d, '+' || :intDuration || ' months')) - julianday(d)
                   ELSE :intDuration END
    FROM (SELECT substr(:strForecastFrom, 1, 4) || '-' || substr(:strForecastFrom, 5, 2) || '-'
                 || substr(:strForecastFrom, 7, 2) AS d) AS day
),
sold AS (
    SELECT m.ItemID, sum(m.QtyOut - 0) / 90.0 AS AvgDailySales
    FROM asOn CROSS JOIN aStockMovement m
    LEFT JOIN aShops s ON s.ShopID = m.ShopID
    LEFT JOIN aGodown g ON g.GodownID = m.GodownID
    WHERE m.MovementType = 'SAL' AND m.MovementDate <= asOn.day AND m.MovementDate > date(asOn.day, '-90 days')
      AND (cast(ifnull(:strDepartmentId, '') AS TEXT) IN ('', '0')
           OR coalesce(s.DepartmentID, g.DepartmentID) = cast(nullif(:strDepartmentId, '') AS INTEGER))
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
                                 AND e.Month = (SELECT max(f.Month) FROM MOItemMonthEnd f
                                                WHERE f.ItemID = sold.ItemID AND f.Month < substr(asOn.day, 1, 7))), 0)
                ELSE coalesce((SELECT sum((SELECT e.Stock FROM MOStockMonthEnd e
                                 WHERE e.ItemID = sold.ItemID AND e.Kind = p.Kind AND e.PlaceID = p.PlaceID
                                   AND e.Month = (SELECT max(f.Month) FROM MOStockMonthEnd f
                                                  WHERE f.ItemID = sold.ItemID AND f.Kind = p.Kind
                                                    AND f.PlaceID = p.PlaceID AND f.Month < substr(asOn.day, 1, 7))))
                     FROM places p), 0) END
           + coalesce((SELECT sum(m.QtyIn - m.QtyOut) FROM aStockMovement m
                       LEFT JOIN aShops s ON s.ShopID = m.ShopID
                       LEFT JOIN aGodown g ON g.GodownID = m.GodownID
                       WHERE m.ItemID = sold.ItemID AND m.MovementDate >= substr(asOn.day, 1, 7) || '-01'
                         AND m.MovementDate <= asOn.day
                         AND (cast(ifnull(:strDepartmentId, '') AS TEXT) IN ('', '0')
                              OR coalesce(s.DepartmentID, g.DepartmentID) = cast(nullif(:strDepartmentId, '') AS INTEGER))), 0)
               AS Stock
    FROM sold CROSS JOIN asOn
    GROUP BY sold.ItemID, sold.AvgDailySales, asOn.day  -- one row per item: the stock is worked out once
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
